/*
 * Draws a dashed horizontal line over a view by adding a subview whose only drawing is one stroke
 * along its top edge, styled from the caller's lengths.
 */
#include "client/ui/DashLine.h"

#include "kit/gfx/Canvas.h"

namespace qb {

namespace {

// The line's layer: the view's size, placed half a height down, stroking its top edge.
class DashLineLayer : public kit::View {
public:
    DashLineLayer(const kit::Rect& frame, kit::StrokeStyle style, kit::Color color)
        : kit::View(frame), style_(std::move(style)), color_(color) {
        // The line is decoration, so it takes no touches.
        setUserInteractionEnabled(false);
    }

    void drawRect(kit::Canvas& canvas, const kit::Rect&) override {
        kit::Path path;
        path.moveTo({0, 0});
        path.lineTo({bounds().width(), 0});
        canvas.stroke(path, color_, style_);
    }

private:
    kit::StrokeStyle style_;
    kit::Color color_;
};

}  // namespace

void dl_DrawDashLineWithLineLength(kit::View& view, int lineLength, int lineSpacing,
                                   const kit::Color& lineColor) {
    kit::Size size = view.bounds().size;
    kit::StrokeStyle style{.width = size.height, .dashes = {double(lineLength), double(lineSpacing)}};
    // The layer sits half the view's height down, so the stroke's centre runs along the view's
    // middle: for a 2-point view the layer starts at y = 1.
    view.addSubview(std::make_shared<DashLineLayer>(kit::Rect(0, size.height / 2, size.width, size.height),
                                                    style, lineColor));
}

}  // namespace qb
