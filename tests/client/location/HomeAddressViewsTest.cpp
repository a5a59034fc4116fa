/*
 * Checks two home-screen address views on a shown window. The header's button title is a prefix,
 * the address (or a placeholder) and an arrow, with no spaces, and a tap runs the closure given to
 * addtarget. The change-address prompt fills its label, covers the screen, removes itself on
 * either button, and posts AddressChanged only for the change button.
 */
#include <gtest/gtest.h>

#include "client/data/NotificationNames.h"
#include "client/location/AddressHeaderView.h"
#include "client/location/ChangeAddressView.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "tests/support/Screen.h"

namespace qb {
namespace {

TEST(HomeAddressViews, HeaderReadsPrefixTextAndArrowWithoutSpaces) {
    auto header = AddressHeaderView::initWithFrame({1, 2, 3, 4});
    double width = kit::Screen::main().bounds().width();
    // The frame passed in is not used: the header sits 60 points in from each side, so its width
    // is the screen width minus 120.
    EXPECT_EQ(header->frame(), kit::Rect(60, 20, width - 120, 44)) << "in the bar, under the status bar";
    EXPECT_EQ(header->bu()->titleForState(kit::ControlState::Normal), "当前地址:请选择配送地址▼");
    header->setTitleString("人民广场");
    EXPECT_EQ(header->bu()->titleForState(kit::ControlState::Normal), "当前地址:人民广场▼");
    int taps = 0;
    header->addtarget([&] { ++taps; });
    qbtest::ShownWindow screen;
    screen.show(header);
    EXPECT_TRUE(qbtest::tap("当前地址:人民广场▼"));
    EXPECT_EQ(taps, 1);
}

TEST(HomeAddressViews, PromptButtonsRemoveItAndOnlyChangePosts) {
    struct Case {
        const char* title;
        int posts;
    };
    // Each button gets a fresh window, host and observer, so one case's post cannot be counted in
    // the other.
    for (const auto& [title, posts] : std::vector<Case>{{"继续下单", 0}, {"更换地址", 1}}) {
        qbtest::ShownWindow screen;
        auto host = kit::View::make(kit::Screen::main().bounds());
        screen.show(host);
        auto prompt = ChangeAddressView::initWithFrame();
        prompt->settAddress("三里屯太古里");
        EXPECT_EQ(prompt->oldLabel()->text(), "三里屯太古里");
        EXPECT_EQ(prompt->frame(), kit::Screen::main().bounds());
        host->addSubview(prompt);
        int heard = 0;
        auto owner = std::make_shared<int>();
        kit::NotificationCenter::defaultCenter().addObserver<AddressChanged>(
            owner, [&](const AddressChanged&) { ++heard; });
        prompt.reset();  // only the host holds it now, as on screen
        EXPECT_TRUE(qbtest::tap(title));
        // Either button takes the prompt off its host, leaving no subviews.
        EXPECT_TRUE(host->subviews().empty()) << title;
        EXPECT_EQ(heard, posts) << title;
    }
}

}  // namespace
}  // namespace qb
