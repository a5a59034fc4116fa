#include <cstdlib>

#include "client/core/BaseViewController.h"
#include "client/data/NotificationNames.h"
#include "kit/base/NotificationCenter.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "tests/client/login/LoginTest.h"

namespace qb {

using demo::ScriptedAnswer;
using logintest::LoginTest;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgbAt(const kit::CairoCanvas& canvas, kit::Point point) {
    auto pixel = canvas.pixel(int(point.x * canvas.scale()), int(point.y * canvas.scale()));
    return {int(pixel >> 24), int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff)};
}

// The screen as drawn now; QB_SHOT_DIR keeps it under `name`.
std::unique_ptr<kit::CairoCanvas> drawScreen(const char* name = nullptr) {
    auto canvas = std::make_unique<kit::CairoCanvas>(kit::Size{375, 667}, 2);
    canvas->clear(kit::Color::black());
    kit::Application::shared().draw(*canvas);
    if (const char* folder = std::getenv("QB_SHOT_DIR"); folder && name) {
        EXPECT_TRUE(canvas->writePNG(std::string(folder) + "/" + name));
    }
    return canvas;
}

bool samePixels(const kit::CairoCanvas& a, const kit::CairoCanvas& b, const kit::Rect& box) {
    double s = a.scale();
    for (int y = int(box.minY() * s); y < int(box.maxY() * s); ++y)
        for (int x = int(box.minX() * s); x < int(box.maxX() * s); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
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

// The server's refusal shows as a toast over the login page, which covers the shell.
TEST_F(LoginTest, RefusedCodeShowsTheServersMessageOverThePage) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    page->telePoneField()->setText(kPhone);
    page->vertiCodeField()->setText("1234");
    app.server().script("user/quick_load", ScriptedAnswer::withError(20101, "验证码错误"));
    tap(*page->confirmButton());
    ASSERT_TRUE(app.waitForRequests());
    app.advance(0.5);
    auto canvas = drawScreen("login_refused_code.png");
    auto bezel = rgbAt(*canvas, {140, 333.5});
    EXPECT_TRUE(bezel.r < 80 && bezel.g < 80 && bezel.b < 80) << "the toast's dark panel";
}

// While it counts down the code button is disabled, and it looks it: its orange picture fades.
TEST_F(LoginTest, CodeButtonLooksDisabledWhileCountingDown) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    auto& button = *page->codeButton();
    kit::Point spot{middleInWindow(button).x - 50, middleInWindow(button).y};
    auto enabled = rgbAt(*drawScreen(), spot);
    page->telePoneField()->setText(kPhone);
    tap(button);
    ASSERT_TRUE(app.waitForRequests());
    app.advance(0.5);
    ASSERT_FALSE(button.isEnabled());
    auto disabled = rgbAt(*drawScreen("login_code_disabled.png"), spot);
    EXPECT_TRUE(enabled.r > 200 && enabled.b < 100) << "orange";
    EXPECT_GT(disabled.b, enabled.b + 60) << "faded towards the white panel";
}

// The overlay hides the page entirely and takes its touches: what is typed under it is not seen,
// a tap on a field under it does not focus the field, and a field being edited gives up the keyboard.
TEST_F(LoginTest, NoNetworkOverlayHidesThePageAndTakesItsTouches) {
    auto page = presentLogin();
    ASSERT_TRUE(page);
    auto& field = *page->telePoneField();
    tap(field);
    ASSERT_TRUE(field.isFirstResponder());
    kit::NotificationCenter::defaultCenter().post(NetWorkNotWork{});
    ASSERT_TRUE(page->noNetWorkView());
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_FALSE(kit::Window::isKeyboardVisible());

    EXPECT_FALSE(qbtest::tap(field)) << "the overlay takes the touch";
    app.advance(0.5);
    EXPECT_FALSE(field.isFirstResponder());
    field.setText("");
    auto empty = drawScreen("no_network_overlay.png");
    field.setText(kPhone);
    auto filled = drawScreen();
    EXPECT_TRUE(samePixels(*empty, *filled, field.convertRect(field.bounds(), nullptr)));
    auto corner = rgbAt(*filled, {5, 70});
    EXPECT_TRUE(corner.r == 236 && corner.g == 237 && corner.b == 239) << "the page colour";

    kit::NotificationCenter::defaultCenter().post(NetWorkWorks{});
    tap(field);
    EXPECT_TRUE(field.isFirstResponder());
}

}  // namespace

}  // namespace qb
