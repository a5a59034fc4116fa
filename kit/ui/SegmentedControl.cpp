/*
 * Keeps a list of segments, each a title label plus an image view made on demand, all added as
 * subviews of the control. Every change of segments, selection, tint or font goes through
 * updateLabels, which resets fonts and colours and asks for layout. layoutSubviews then cuts the
 * bounds into equal slices and shows either the title or the picture in each. drawRect paints the
 * selected slice in the tint and strokes the outline with dividers, and touchesEnded turns a
 * tracked tap into a selection.
 */
#include "kit/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

namespace kit {

SegmentedControl::SegmentedControl(const std::vector<std::string>& items) {
    // Items are appended in order, and the frame is then sized to fit them, so an empty list gives
    // a frame 0 wide and 29 high.
    for (auto& item : items) insertSegmentWithTitle(item, numberOfSegments());
    setFrame({{0, 0}, sizeThatFits({})});
}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    // Out of range, including kNoSegment, gives an empty title; accessibleText relies on this when
    // nothing is selected.
    if (index < 0 || index >= numberOfSegments()) return {};
    return segments_[index].title->text();
}

void SegmentedControl::setTitle(std::string title, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[index].title->setText(std::move(title));
}

Image SegmentedControl::imageForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    return segments_[index].image;
}

void SegmentedControl::setImage(Image image, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    auto& segment = segments_[index];
    // The image view is made once, on the first picture. A later null image keeps the view, but
    // layout then hides it and shows the title.
    if (!segment.picture) {
        segment.picture = std::make_shared<ImageView>();
        addSubview(segment.picture);
    }
    segment.image = std::move(image);
    updateLabels();
}

void SegmentedControl::insertSegmentWithTitle(std::string title, int index) {
    insertSegment(index).title->setText(std::move(title));
}

void SegmentedControl::insertSegmentWithImage(Image image, int index) {
    // Clamped here as well because setImage below ignores an out-of-range index: inserting at 99
    // into three segments puts the picture on segment 3.
    index = std::clamp(index, 0, numberOfSegments());
    insertSegment(index);
    setImage(std::move(image), index);
}

SegmentedControl::Segment& SegmentedControl::insertSegment(int index) {
    index = std::clamp(index, 0, numberOfSegments());
    Segment segment{std::make_shared<Label>(), nullptr, {}};
    segment.title->setTextAlignment(TextAlignment::Center);
    addSubview(segment.title);
    auto inserted = segments_.insert(segments_.begin() + index, std::move(segment));
    // The selection follows its segment: with segment 1 selected, inserting at 0 or 1 makes it 2,
    // and inserting at 2 leaves it 1. kNoSegment stays as it is, since index is never negative
    // here.
    if (selected_ >= index) ++selected_;
    updateLabels();
    return *inserted;
}

void SegmentedControl::removeSegmentAtIndex(int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    removeSegmentViews(segments_[index]);
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment clears the selection; a selection after it moves down one.
    if (selected_ == index)
        selected_ = kNoSegment;
    else if (selected_ > index)
        --selected_;
    updateLabels();
}

void SegmentedControl::removeAllSegments() {
    for (auto& segment : segments_) removeSegmentViews(segment);
    segments_.clear();
    selected_ = kNoSegment;
}

void SegmentedControl::removeSegmentViews(Segment& segment) {
    segment.title->removeFromSuperview();
    if (segment.picture) segment.picture->removeFromSuperview();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    updateLabels();
}

void SegmentedControl::setTintColor(const Color& color) {
    tintColor_ = color;
    updateLabels();
}

void SegmentedControl::setTitleFont(const Font& font) {
    font_ = font;
    updateLabels();
}

void SegmentedControl::updateLabels() {
    for (auto& segment : segments_) segment.title->setFont(font_);
    applyContentColors();
    setNeedsLayout();
}

void SegmentedControl::applyContentColors() {
    for (int i = 0; i < numberOfSegments(); ++i) {
        auto& segment = segments_[i];
        // The tint is applied to a copy made from the stored image, so recolouring always starts
        // from the picture as given.
        segment.title->setTextColor(contentColor(i));
        if (segment.picture) segment.picture->setImage(segment.image.tinted(contentColor(i)));
    }
}

Color SegmentedControl::contentColor(int index) const {
    // The selected segment's content takes the first fill colour with some alpha found up the
    // superview chain, or white when there is none. A momentary control never shows a fill, so all
    // its content uses the tint.
    if (index != selected_ || momentary_) return tintColor_;
    for (const View* view = superview(); view; view = view->superview())
        if (view->fillColor().a > 0) return view->fillColor();
    return Color::whiteColor();
}

Rect SegmentedControl::segmentRect(int index) const {
    // Segments share the width equally: a 180-wide control with three segments gives 60 each, with
    // segment 2 starting at x + 120. With no segments the width is 0.
    double width = numberOfSegments() > 0 ? bounds().width() / numberOfSegments() : 0;
    return {bounds().x() + index * width, bounds().y(), width, bounds().height()};
}

int SegmentedControl::segmentAtPoint(Point point) const {
    for (int i = 0; i < numberOfSegments(); ++i)
        if (segmentRect(i).contains(point)) return i;
    return kNoSegment;
}

void SegmentedControl::touchesEnded(const Touch& touch) {
    // Read before the base class handles the end of the touch, because only a touch that was being
    // tracked counts as a tap here.
    bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    int segment = segmentAtPoint(touch.locationIn(this));
    if (!wasTracking || segment == kNoSegment) return;
    if (momentary_) return sendActions(ControlEvent::ValueChanged);
    // A tap on the segment already selected sends nothing.
    if (segment == selected_) return;
    setSelectedSegmentIndex(segment);
    sendActions(ControlEvent::ValueChanged);
}

void SegmentedControl::layoutSubviews() {
    applyContentColors();  // the colour behind the control may have changed with its place
    for (int i = 0; i < numberOfSegments(); ++i) {
        auto& [title, picture, image] = segments_[i];
        Rect box = segmentRect(i).insetBy(4, 0);
        title->setFrame(box);
        // A segment counts as pictured only when its image view holds a non-null image. Title and
        // picture are then shown in turn, never both.
        bool pictured = picture && !picture->image().isNull();
        title->setHidden(pictured);
        if (!picture) continue;
        picture->setHidden(!pictured);
        picture->setFrame(box.insetBy(0, 3));
        // A picture larger than its segment is shrunk, never stretched.
        Size size = picture->image().size();
        bool fits = size.width <= picture->frame().width() && size.height <= picture->frame().height();
        picture->setContentMode(fits ? ContentMode::Center : ContentMode::ScaleAspectFit);
    }
}

Size SegmentedControl::sizeThatFits(Size) const {
    double widest = 0;
    for (auto& [title, picture, image] : segments_)
        widest = std::max({widest, title->sizeThatFits({}).width, image.size().width});
    // Every segment gets the width of the widest title or picture plus 16: widest 40 over three
    // segments gives ceil(56 * 3) = 168 wide, 29 high.
    return {std::ceil((widest + 16) * numberOfSegments()), 29};
}

void SegmentedControl::drawRect(Canvas& canvas, const Rect&) {
    Rect box = bounds().insetBy(0.5, 0.5);
    Path outline;
    outline.addRoundedRect(box, kCornerRadius);
    if (!momentary_ && selected_ != kNoSegment) {
        // An end segment's fill turns with the outline's corners.
        canvas.save();
        canvas.clip(outline);
        canvas.fillRect(segmentRect(selected_), tintColor_);
        canvas.restore();
    }
    // Dividers are added to the outline path after the fill and start at segment 1, so no line is
    // drawn over the left edge.
    for (int i = 1; i < numberOfSegments(); ++i) {
        outline.moveTo({segmentRect(i).x(), box.minY()});
        outline.lineTo({segmentRect(i).x(), box.maxY()});
    }
    canvas.stroke(outline, tintColor_, {});
}

}  // namespace kit
