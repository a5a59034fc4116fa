/*
 * Checks that timed message HUDs let a tap through to the button beneath, while loading HUDs and
 * spinners swallow it. The fixture resets the main run loop, on a virtual clock, and the shared
 * application. It registers the window and counts the button's TouchUpInside events. Each case
 * shows one HUD on that window and taps the button through the test driver. It then compares both
 * the driver's report and the tap count with the case, and hides every HUD.
 */
#include <functional>

#include <gtest/gtest.h>

#include "client/core/ShowHUD.h"
#include "client/core/Tools.h"
#include "client/core/WeakDictionary.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace qb {

namespace {

// A window registered as "window" with a button where every HUD's panel shows, in the middle.
class HudTouchTest : public ::testing::Test {
protected:
    // Shared singletons are reset first, so state left by an earlier test cannot cover the button
    // or answer a lookup.
    HudTouchTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::Application::shared().reset();
        WeakDictionary::removeAllObjects();
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        window->addSubview(button);
        button->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { ++taps; });
    }
    // Teardown clears the same singletons and switches the virtual clock off last, so later tests
    // run on the real one.
    ~HudTouchTest() override {
        WeakDictionary::removeAllObjects();
        kit::Application::shared().reset();
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(false);
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<kit::Button> button = kit::View::make<kit::Button>(kit::Rect(100, 300, 175, 60));
    int taps = 0;
};

// A message tells and leaves the page usable for its seconds (a back button under a toast still
// goes back); a loading HUD holds the page until its answer comes.
TEST_F(HudTouchTest, MessagesLetTapsThroughLoadingHudsTakeThem) {
    using View = ShowHUD::ViewPtr;
    struct Case {
        const char* what;
        std::function<void(const View&)> show;
        bool reaches;
    };
    const Case cases[] = {
        {"toast",
         [](const View& v) { ShowHUD::showOnlyCustomInfoWithString("请输入正确的手机号", nullptr, 2.0, v); },
         true},
        {"coloured toast",
         [](const View& v) {
             ShowHUD::showOnlyCustomInfoWithString("没有找到", kit::Color::whiteColor(), nullptr, 3.0, v);
         },
         true},
        {"text",
         [](const View& v) { ShowHUD::showTextOnlyConfigParameterDurationInView("已保存", nullptr, 2.0, v); },
         true},
        {"message panel", [](const View&) { Tools::showHUD("请选择城市"); }, true},
        {"loading HUD", [](const View& v) { ShowHUD::showText("全力加载中...", nullptr, v); }, false},
        {"spinner", [](const View&) { Tools::showProgressWithTitle("定位中"); }, false},
        {"loading panel", [](const View& v) { ShowHUD::showLemonTaryLoadingWithText("加载中", 2.0, v); },
         false},
    };
    for (const auto& [what, show, reaches] : cases) {
        SCOPED_TRACE(what);
        taps = 0;
        show(window);
        // Requiring exactly one HUD keeps a case that shows nothing, or shows it elsewhere, from
        // passing as a tap that reaches. This includes the cases that pass no view.
        ASSERT_EQ(kit::Hud::allHUDsForView(*window).size(), 1u);
        EXPECT_EQ(bool(qbtest::tap(*button)), reaches) << "the driver tells a covered button";
        EXPECT_EQ(taps, reaches ? 1 : 0);
        kit::Hud::hideAllHUDsForView(*window, false);
    }
}

}  // namespace

}  // namespace qb
