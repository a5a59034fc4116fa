#include "kit/services/AnnotationView.h"

#include "kit/gfx/Canvas.h"

namespace kit {

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : View(Rect{0, 0, 20, 20}),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setImage(Image image) {
    image_ = std::move(image);
    if (!image_.isNull()) setBounds({{0, 0}, image_.size()});
}

void AnnotationView::drawRect(Canvas& canvas, const Rect&) {
    if (!image_.isNull()) {
        canvas.drawImage(image_, bounds());
        return;
    }
    Path pin;
    pin.addEllipse(bounds());
    canvas.fill(pin, Color::red());
}

}  // namespace kit
