#include "kit/services/AnnotationView.h"

#include "kit/gfx/Canvas.h"

namespace kit {

namespace {

constexpr double kCalloutFontSize = 13;
constexpr double kCalloutPadding = 8;
constexpr double kCalloutGap = 4;

}  // namespace

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : View(Rect{0, 0, 20, 20}),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setImage(Image image) {
    image_ = std::move(image);
    if (!image_.isNull()) setBounds({{0, 0}, image_.size()});
}

void AnnotationView::setSelected(bool selected) {
    if (selected == isSelected()) return;
    if (!selected) {
        callout_->removeFromSuperview();
        callout_.reset();
        return;
    }
    if (!canShowCallout_ || !annotation_ || annotation_->title.empty()) return;
    callout_ = std::make_shared<Label>();
    callout_->setText(annotation_->title);
    callout_->setFont(Font::systemFont(kCalloutFontSize));
    callout_->setTextAlignment(TextAlignment::Center);
    callout_->setBackgroundColor(Color::whiteColor());
    callout_->layer().cornerRadius = kCalloutPadding / 2;
    Size text = callout_->sizeThatFits({});
    Size box{text.width + 2 * kCalloutPadding, text.height + kCalloutPadding};
    callout_->setFrame({bounds().midX() - box.width / 2, -box.height - kCalloutGap, box.width, box.height});
    addSubview(callout_);
}

void AnnotationView::touchesEnded(const Touch&) {
    setSelected(!isSelected());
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
