#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Image.h"
#include "kit/services/Annotation.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// The view that shows one marker: a picture centred on the marker's point, moved by centerOffset.
// A tap on a marker that can show a callout opens a bubble with its title above it (and closes
// the bubble of the marker opened before); another tap closes it. On a map, the bubble stays
// inside the map: moved aside at its edges, under the marker at its top, cut short only when its
// title is wider than the map.
class AnnotationView : public View {
public:
    AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

    const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
    void setAnnotation(std::shared_ptr<Annotation> annotation) { annotation_ = std::move(annotation); }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const Image& image() const { return image_; }
    // The view takes the picture's size.
    void setImage(Image image);
    Point centerOffset() const { return centerOffset_; }
    void setCenterOffset(Point offset) { centerOffset_ = offset; }
    bool canShowCallout() const { return canShowCallout_; }
    void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
    bool isSelected() const { return callout_ != nullptr; }
    void setSelected(bool selected);
    // The open callout, or none.
    const std::shared_ptr<Label>& callout() const { return callout_; }

    // Places the open callout inside `area`, given in the coordinates of this view's superview.
    void placeCallout(const Rect& area);

    void touchesEnded(const Touch& touch) override;

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    std::shared_ptr<Annotation> annotation_;
    std::string reuseIdentifier_;
    Image image_;
    Point centerOffset_;
    bool canShowCallout_ = false;
    std::shared_ptr<Label> callout_;
};

}  // namespace kit
