/*
 * Draws the status bar in one ink chosen from the style: five filled signal dots from the left
 * margin, the time as "HH:mm" centred across the whole width, and a battery outline with a fixed
 * 80% fill at the right. Each piece is centred vertically in StatusBar::kHeight.
 */
#include "sim/StatusBar.h"

#include "kit/base/Dates.h"

namespace sim {

namespace {

constexpr double kBarMargin = 6;
constexpr int kSignalDots = 5;
constexpr double kDotSize = 5.5;
constexpr double kDotGap = 1.5;
constexpr kit::Size kBattery{24, 10};
constexpr double kBatteryCharge = 0.8;
constexpr double kTimeSize = 12;

void drawSignal(kit::Canvas& canvas, const kit::Color& ink) {
    // Centres the dots vertically: (20 - 5.5) / 2 = 7.25.
    double y = (StatusBar::kHeight - kDotSize) / 2;
    for (int i = 0; i < kSignalDots; ++i) {
        kit::Path dot;
        dot.addEllipse({kBarMargin + i * (kDotSize + kDotGap), y, kDotSize, kDotSize});
        canvas.fill(dot, ink);
    }
}

void drawBattery(kit::Canvas& canvas, double width, const kit::Color& ink) {
    // The extra 2 leaves room for the terminal drawn past the body's right edge. For a width of
    // 375, the body spans 343 to 367 and the terminal spans 367.5 to 369.
    kit::Rect body{width - kBarMargin - kBattery.width - 2, (StatusBar::kHeight - kBattery.height) / 2,
                   kBattery.width, kBattery.height};
    kit::Path outline;
    outline.addRoundedRect(body, 2);
    canvas.stroke(outline, ink, kit::StrokeStyle::solid(1));
    // Inset 2 on every side. The fill is (24 - 4) * 0.8 = 16 wide.
    canvas.fillRect(
        {body.minX() + 2, body.minY() + 2, (body.width() - 4) * kBatteryCharge, body.height() - 4}, ink);
    canvas.fillRect({body.maxX() + 0.5, body.midY() - 2, 1.5, 4}, ink);  // the terminal
}

}  // namespace

void StatusBar::draw(kit::Canvas& canvas, double width, kit::StatusBarStyle style, double now) {
    kit::Color ink =
        style == kit::StatusBarStyle::LightContent ? kit::Color::whiteColor() : kit::Color::black();
    drawSignal(canvas, ink);
    kit::TextStyle time;
    time.font = kit::Font::boldSystemFont(kTimeSize);
    time.color = ink;
    time.alignment = kit::TextAlignment::Center;
    double top = (kHeight - time.font.lineHeight()) / 2;
    canvas.drawText(kit::formatDate(now, "HH:mm"), {0, top, width, kHeight - top}, time);
    drawBattery(canvas, width, ink);
}

}  // namespace sim
