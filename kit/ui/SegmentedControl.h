#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Image.h"
#include "kit/ui/Control.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace kit {

// A row of equally wide segments, one of them selected. A tap on another segment selects it and
// sends ValueChanged; selecting from code sends nothing. A segment shows its title, or its picture
// (centred, shrunk to fit) when it has one. Pictures are templates: like titles, they are drawn in the
// tint colour, and the selected segment's content in the colour behind the control, as if cut out of
// the tinted fill.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;
    // The outline's corners, in points.
    static constexpr double kCornerRadius = 4;

    explicit SegmentedControl(const std::vector<std::string>& items = {});

    int numberOfSegments() const { return int(segments_.size()); }
    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(std::string title, int index);
    // A null image for an index out of range or a segment without a picture.
    Image imageForSegmentAtIndex(int index) const;
    void setImage(Image image, int index);
    // Inserts before `index` (clamped to the ends).
    void insertSegmentWithTitle(std::string title, int index);
    void insertSegmentWithImage(Image image, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    // A momentary control does not keep its selection: each tap sends ValueChanged.
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }

    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color);
    void setTitleFont(const Font& font);

    // The segment under a point in the control's coordinates, or kNoSegment.
    int segmentAtPoint(Point point) const;
    Rect segmentRect(int index) const;

    void touchesEnded(const Touch& touch) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    std::string accessibleText() const override { return titleForSegmentAtIndex(selected_); }

private:
    struct Segment {
        std::shared_ptr<Label> title;
        std::shared_ptr<ImageView> picture;  // made when the segment first gets a picture
        Image image;                         // the picture as given, before tinting
    };

    Segment& insertSegment(int index);
    void removeSegmentViews(Segment& segment);
    void updateLabels();
    void applyContentColors();
    Color contentColor(int index) const;

    std::vector<Segment> segments_;
    int selected_ = kNoSegment;
    bool momentary_ = false;
    Color tintColor_ = Color::rgb255(0, 122, 255);
    Font font_ = Font::systemFont(13);
};

}  // namespace kit
