#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"

namespace kit {

// One drawing operation as a recording canvas saw it, with the graphics state it was drawn under.
struct CanvasOp {
    enum class Kind { Fill, Stroke, Clip, DrawImage, DrawText };
    Kind kind = Kind::Fill;

    AffineTransform transform;       // local coordinates -> canvas coordinates
    std::optional<Rect> clipBounds;  // in canvas coordinates; none: nothing clipped yet
    double alpha = 1;                // product of every setAlpha and group alpha in effect
    int group = -1;                  // the innermost group it was drawn in (index into groups()), or none

    Rect bounds;  // in local coordinates: the path's bounds, the image's or the text's box
    Path path;    // Fill, Stroke, Clip
    Color color;  // Fill, Stroke, DrawText
    StrokeStyle stroke;
    Image image;
    ContentMode contentMode = ContentMode::ScaleToFill;
    std::string text;
    TextStyle textStyle;
    std::vector<TextLine> lines;  // the text as laid out in the box

    Rect deviceBounds() const { return transform.apply(bounds); }
    // The part of deviceBounds() the clip lets through (empty when clipped away).
    Rect visibleBounds() const {
        return clipBounds ? deviceBounds().intersection(*clipBounds) : deviceBounds();
    }
};

// A group as a recording canvas saw it: the operations [begin, end) were composed together and
// painted once with `alpha` (their own alpha fields include it, and every enclosing group's).
struct CanvasGroup {
    double alpha = 1;
    std::size_t begin = 0, end = 0;
    int parent = -1;  // the enclosing group, or none
};

// A canvas that draws nothing and remembers everything, for tests and hit checks.
class RecordingCanvas : public Canvas {
public:
    void save() override;
    void restore() override;
    void concat(const AffineTransform& t) override;
    void clip(const Path& path) override;
    void setAlpha(double alpha) override;
    void beginGroup(double alpha) override;
    void endGroup() override;
    void fill(const Path& path, const Color& color) override;
    void stroke(const Path& path, const Color& color, const StrokeStyle& style) override;
    void drawImage(const Image& image, const Rect& box, ContentMode mode) override;
    void drawText(const std::string& utf8, const Rect& box, const TextStyle& style) override;

    const std::vector<CanvasOp>& ops() const { return ops_; }
    // Groups in the order they began.
    const std::vector<CanvasGroup>& groups() const { return groups_; }
    std::vector<CanvasOp> opsOfKind(CanvasOp::Kind kind) const;
    // Texts in drawing order, as given to drawText.
    std::vector<std::string> textsDrawn() const;
    // The lines as laid out, "…" included, in drawing order.
    std::vector<std::string> linesDrawn() const;
    // The first text operation whose text contains the given text.
    const CanvasOp* findText(std::string_view text) const;
    void clear();

private:
    struct State {
        AffineTransform transform;
        std::optional<Rect> clipBounds;
        double alpha = 1;
        int group = -1;
        std::size_t savedFloor = 0;  // restore() inside a group stops at the group's own save
    };
    CanvasOp begin(CanvasOp::Kind kind, const Rect& bounds) const;

    State state_;
    std::vector<State> saved_;
    std::vector<CanvasOp> ops_;
    std::vector<CanvasGroup> groups_;
};

}  // namespace kit
