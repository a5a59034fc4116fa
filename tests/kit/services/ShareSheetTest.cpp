/*
 * Drives the share sheet as a view. showShareSheet with a page puts a ShareSheetView, found by its
 * tag, over that page's view or over its outermost container's view. The sheet has one button per
 * target plus cancel. The tests close it by dismissing the view, tapping a target, or tapping
 * cancel, and check that ShareService's shown state follows the view.
 */
#include <gtest/gtest.h>

#include "kit/services/ShareService.h"
#include "kit/services/ShareSheetView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "tests/kit/services/ServicesFixture.h"

using namespace kit;

namespace {

class ShareSheetTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ShareService::shared().reset();
        // Gives the page's view real bounds, so the sheet's frame can be compared with them.
        page->view()->setFrame({0, 0, 375, 667});
    }
    void TearDown() override {
        ShareService::shared().reset();
        ServicesFixture::TearDown();
    }
    void show() {
        ShareService::shared().showShareSheet(page.get(), "key", "text", "logo",
                                              {"qq", "wxsession", "wxtimeline", "qzone"});
    }
    // Finds the sheet under the page's view by kTag; the result is null once the sheet is removed.
    std::shared_ptr<ShareSheetView> shownSheet() const {
        return std::dynamic_pointer_cast<ShareSheetView>(page->view()->viewWithTag(ShareSheetView::kTag));
    }

    std::shared_ptr<ViewController> page = std::make_shared<ViewController>();
};

TEST_F(ShareSheetTest, TheSheetCoversThePageUnderItsTagWithATargetButtonEachAndCancel) {
    show();
    auto sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet, ShareService::shared().sheetView());
    EXPECT_EQ(sheet->frame(), page->view()->bounds());
    std::vector<std::string> titles;
    for (const auto& button : sheet->buttons()) titles.push_back(button->accessibleText());
    // Buttons keep the order of the targets given, with cancel last.
    EXPECT_EQ(titles, (std::vector<std::string>{"QQ", "微信好友", "微信朋友圈", "QQ空间", "取消"}));
}

// Over a page inside containers the sheet covers the outermost one, bars and all.
TEST_F(ShareSheetTest, ThePageOfAStackGetsTheSheetOverTheWholeStack) {
    auto inner = std::make_shared<ViewController>();
    auto stack = std::make_shared<NavigationController>(inner);
    stack->view()->setFrame({0, 0, 375, 667});
    ShareService::shared().showShareSheet(inner.get(), "key", "text", "logo", {"qq"});
    auto sheet = ShareService::shared().sheetView();
    ASSERT_TRUE(sheet);
    // The sheet joins the navigation controller's view, not inner's.
    EXPECT_EQ(sheet->superview(), stack->view().get());
    EXPECT_EQ(sheet->frame(), stack->view()->bounds());
    EXPECT_EQ(stack->view()->subviews().back(), sheet) << "over the bar";
}

TEST_F(ShareSheetTest, DismissingTheViewClosesTheSheetAndATargetReportsItsChoice) {
    show();
    shownSheet()->dismiss();
    EXPECT_FALSE(shownSheet());
    EXPECT_FALSE(ShareService::shared().isSheetShown());
    EXPECT_FALSE(ShareService::shared().choose("qq", ShareOutcome::Success)) << "nothing is up any more";

    std::vector<std::string> chosen;
    ShareService::shared().onShareResult = [&](const std::string& target, ShareOutcome) {
        chosen.push_back(target);
    };
    show();
    // Button 1 is the second target, wxsession. Tapping it removes the view at once, and the
    // choice is reported on a later loop turn.
    shownSheet()->buttons()[1]->sendActions(ControlEvent::TouchUpInside);
    EXPECT_FALSE(shownSheet());
    advance(0.01);
    EXPECT_EQ(chosen, std::vector<std::string>{"wxsession"});

    show();
    show();
    // The second show removes the first sheet, so only one sheet view remains.
    EXPECT_EQ(page->view()->subviews().size(), 1u) << "a new sheet replaces the one that was up";
    // The last button is cancel, which closes the sheet.
    shownSheet()->buttons().back()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_FALSE(ShareService::shared().isSheetShown()) << "cancelled";
}

}  // namespace
