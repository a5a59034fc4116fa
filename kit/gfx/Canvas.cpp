/*
 * Works out where content and text lines sit inside a box, and draws attributed text through the
 * canvas's own drawText and fillRect. contentRect and alignedX are plain geometry.
 * drawAttributedText uses alignedX for each laid-out line, then paints each segment in a fixed
 * order: background, shadow, glyphs, then underline and strike-through.
 */
#include "kit/gfx/Canvas.h"

#include <algorithm>

#include "kit/gfx/AttributedString.h"

namespace kit {

// For content 200×100 in box (0,0,100,100), ScaleAspectFit takes s = min(0.5, 1) = 0.5 and gives
// 100×50 at (0,25). ScaleAspectFill takes s = 1, keeps 200×100 and gives x = 50 − 100 = −50, so it
// overflows the box. The non-scaling modes keep the content's own size.
Rect contentRect(Size content, const Rect& box, ContentMode mode) {
    if (mode == ContentMode::ScaleToFill) return box;
    Size size = content;
    if (mode == ContentMode::ScaleAspectFit || mode == ContentMode::ScaleAspectFill) {
        // An empty content size would divide by zero, so it becomes a zero-size rect at the box's
        // centre.
        if (content.isEmpty()) return {box.center(), {}};
        double sx = box.width() / content.width, sy = box.height() / content.height;
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        size = {content.width * s, content.height * s};
    }
    double left = box.x(), right = box.maxX() - size.width, middleX = box.midX() - size.width / 2;
    double top = box.y(), bottom = box.maxY() - size.height, middleY = box.midY() - size.height / 2;
    switch (mode) {
        case ContentMode::Top:
            return {{middleX, top}, size};
        case ContentMode::Bottom:
            return {{middleX, bottom}, size};
        case ContentMode::Left:
            return {{left, middleY}, size};
        case ContentMode::Right:
            return {{right, middleY}, size};
        case ContentMode::TopLeft:
            return {{left, top}, size};
        case ContentMode::TopRight:
            return {{right, top}, size};
        case ContentMode::BottomLeft:
            return {{left, bottom}, size};
        case ContentMode::BottomRight:
            return {{right, bottom}, size};
        // Center, ScaleAspectFit and ScaleAspectFill all fall here and are centred on both axes.
        default:
            return {{middleX, middleY}, size};
    }
}

// Centring a 60-wide line in a box at x = 10, width 100 gives 10 + 20 = 30. A line wider than the
// box gets a smaller x and overflows on both sides.
double alignedX(double lineWidth, const Rect& box, TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return box.x() + (box.width() - lineWidth) / 2;
        case TextAlignment::Right:
            return box.maxX() - lineWidth;
        default:
            return box.x();
    }
}

void Canvas::drawAttributedText(const AttributedString& text, const Rect& box, const TextStyle& defaults) {
    double y = box.y();
    // The attribute optionals below are dereferenced without checks, so layout with defaults must
    // leave each one set.
    for (auto& line : text.layout(defaults)) {
        double left = alignedX(line.width, box, line.alignment);
        // The baseline comes from the line's ascender, not each segment's, so segments of
        // different sizes share one baseline.
        double baseline = y + line.ascender;
        for (auto& segment : line.segments) {
            const TextAttributes& a = segment.attributes;
            const Font& font = *a.font;
            // The segment box starts a font ascender above the baseline and is one font line high.
            Rect area{left + segment.x, baseline - font.ascender(), segment.width, font.lineHeight()};
            if (a.backgroundColor) fillRect(area, *a.backgroundColor);
            TextStyle style{font, *a.foregroundColor, TextAlignment::Left, {}};
            style.layout.kerning = *a.kern;
            if (a.shadow) {
                TextStyle shadowStyle = style;
                // A shadow without its own colour is black at one-third alpha. It is drawn before
                // the glyphs so the text sits on top of it.
                shadowStyle.color = a.shadow->color.value_or(Color::black().withAlpha(1.0 / 3));
                drawText(segment.text, area.offsetBy(a.shadow->offset.width, a.shadow->offset.height),
                         shadowStyle);
            }
            drawText(segment.text, area, style);
            // At 17 pt this is 1.0625; at 12 pt the 1-point minimum applies.
            double thickness = std::max(1.0, font.pointSize / 16);
            // At 17 pt the underline's top is 4.25 / 2 = 2.125 below the baseline.
            if (*a.underlineStyle)
                fillRect({area.x(), baseline + font.descender() / 2, area.width(), thickness},
                         *a.foregroundColor);
            // At 17 pt the strike-through's top is 0.3 × 16.15 ≈ 4.85 above the baseline.
            if (*a.strikethroughStyle)
                fillRect({area.x(), baseline - font.ascender() * 0.3, area.width(), thickness},
                         *a.foregroundColor);
        }
        y += line.height + line.lineSpacing;
    }
}

}  // namespace kit
