#include <cstdlib>

#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "tests/client/login/LoginTest.h"

namespace qb {

using logintest::LoginTest;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgbAt(const kit::CairoCanvas& canvas, kit::Point point) {
    auto pixel = canvas.pixel(int(point.x * canvas.scale()), int(point.y * canvas.scale()));
    return {int(pixel >> 24), int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff)};
}

kit::Point middleInWindow(const kit::View& view) {
    auto bounds = view.bounds();
    return view.convertPoint({bounds.midX(), bounds.midY() - 12}, nullptr);
}

// The page's pictures come from the app package: a missing one leaves its place blank.
TEST_F(LoginTest, PageShowsItsPictures) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    kit::CairoCanvas canvas({375, 667}, 2);
    canvas.clear(kit::Color::black());
    kit::Application::shared().draw(canvas);
    if (const char* folder = std::getenv("QB_SHOT_DIR")) {
        EXPECT_TRUE(canvas.writePNG(std::string(folder) + "/login.png"));
    }

    auto isGreen = [](Rgb c) { return c.g > 150 && c.r < 120 && c.b < 140; };
    auto isOrange = [](Rgb c) { return c.r > 200 && c.g > 120 && c.b < 100; };
    EXPECT_TRUE(isGreen(rgbAt(canvas, {20, 80}))) << "header";
    EXPECT_TRUE(isGreen(rgbAt(canvas, {30, middleInWindow(*page->confirmButton()).y}))) << "confirm button";
    EXPECT_TRUE(isOrange(
        rgbAt(canvas, {middleInWindow(*page->codeButton()).x - 50, middleInWindow(*page->codeButton()).y})))
        << "code button";
    auto avatar = rgbAt(canvas, {187.5, 64 + 70 - 30});
    EXPECT_TRUE(avatar.r > 240 && avatar.g > 240 && avatar.b > 240) << "avatar";
}

}  // namespace

}  // namespace qb
