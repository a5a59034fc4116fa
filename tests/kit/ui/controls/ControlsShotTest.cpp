/*
 * Draws a whole 375×667 window through Application::shared().draw onto a CairoCanvas at scale 2,
 * then reads single pixels back. The checks are that a HUD panel darkens the button beneath it and
 * that a disabled button draws differently from an enabled one. SetUp resets the run loop and the
 * application, uses the virtual clock, and makes the window key and visible. TearDown resets both
 * again. When QB_SHOT_DIR is set, each drawing is also written out as a PNG.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Window.h"

using namespace kit;

namespace {

// Scales points to device pixels, so (25,105) reads pixel (50,210). Shifting right by 8 drops the
// lowest byte and keeps the upper three, which brightness treats as three 8-bit channels.
std::uint32_t rgbOf(const CairoCanvas& canvas, Point point) {
    return canvas.pixel(int(point.x * canvas.scale()), int(point.y * canvas.scale())) >> 8;
}

// Sums the three channels, giving a range of 0 to 765; the test treats anything under 120 as dark.
int brightness(std::uint32_t rgb) {
    return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
}

class ControlsShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
        Application::shared().reset();
        window->setBackgroundColor(Color::rgb255(236, 237, 239));
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        Application::shared().reset();
        RunLoop::main().reset();
        // The virtual clock is switched off after the reset, so tests that follow run on the real
        // clock.
        RunLoop::main().useVirtualClock(false);
    }

    // Builds a button with a flat green background picture, 5-point rounded corners clipped to
    // bounds, and adds it to the window.
    std::shared_ptr<Button> greenButton(const Rect& frame, const std::string& title) {
        auto button = View::make<Button>(frame);
        button->setTitle(title);
        button->setBackgroundImage(Image::filled({10, 10}, Color::rgb255(58, 174, 106)));
        button->layer().cornerRadius = 5;
        button->setClipsToBounds(true);
        window->addSubview(button);
        return button;
    }

    // The screen as drawn now; QB_SHOT_DIR keeps it as controls.png.
    std::unique_ptr<CairoCanvas> draw() {
        // 375×667 points at scale 2. Clearing to black first makes any part the window leaves
        // undrawn show up black.
        auto canvas = std::make_unique<CairoCanvas>(Size{375, 667}, 2);
        canvas->clear(Color::black());
        Application::shared().draw(*canvas);
        // The PNG is written only when the variable is set, and then the write is expected to
        // succeed.
        if (const char* folder = std::getenv("QB_SHOT_DIR")) {
            EXPECT_TRUE(canvas->writePNG(std::string(folder) + "/controls.png"));
        }
        return canvas;
    }

    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 375, 667});
};

// An edited field with a long text and its caret, an enabled and a disabled button, Latin and emoji
// text, and a HUD over a button, as the host draws them.
TEST_F(ControlsShotTest, FieldButtonsTextAndHud) {
    // The field becomes first responder after its text is set, so it is drawn while being edited,
    // with its caret.
    auto field = View::make<TextField>(Rect{15, 40, 345, 40});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setBackgroundColor(Color::whiteColor());
    window->addSubview(field);
    field->setText("Quimbrel 北京 13812345678 BEI 13812345678 end");
    field->becomeFirstResponder();

    auto enabled = greenButton({15, 100, 165, 45}, "确定 OK");
    auto disabled = greenButton({195, 100, 165, 45}, "重新获取(59)");
    disabled->setEnabled(false);

    auto label = View::make<Label>(Rect{15, 160, 345, 60});
    label->setNumberOfLines(0);
    label->setText("BEI Quimbrel Wimbledon illicit 🍟🥤😀👍");
    window->addSubview(label);

    // The host is added, then the button below it, then the host is removed and re-added. That
    // places the host above the button in the window's subviews, so the HUD is drawn over the
    // button at y 320 to 365.
    auto hudHost = View::make<View>(Rect{15, 240, 345, 200});
    window->addSubview(hudHost);
    auto under = greenButton({15, 320, 345, 45}, "HUD 下面的按钮");
    hudHost->removeFromSuperview();
    window->addSubview(hudHost);
    auto hud = Hud::showHUDAddedTo(*hudHost, false);
    hud->setLabelText("全力加载中...");
    // Moves the virtual clock 0.1 s forward before drawing.
    RunLoop::main().advance(0.1);

    auto canvas = draw();
    // 187.5 is the window's horizontal middle. The point 45 to its left at y 340 lies inside the
    // button and is expected to fall under the HUD's dark panel.
    Point bezelEdge{187.5 - 45, 340};
    EXPECT_LT(brightness(rgbOf(*canvas, bezelEdge)), 120) << "the HUD's panel covers the button";
    // The two points sit at the same offset inside the enabled and the disabled button, so any
    // difference comes from the disabled look.
    EXPECT_NE(rgbOf(*canvas, {25, 105}), rgbOf(*canvas, {205, 105})) << "the disabled button is dimmed";
}

}  // namespace
