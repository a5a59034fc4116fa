/*
 * Checks the join page (JoinViewController) and the pages it leads to: the conditions page
 * (JoinStatementViewController), the agreement (WangDianProrocolVC) and the form page. JoinPages
 * sets up a window and a stack registered in WeakDictionary in place of the tab shell, and logs
 * in. open pushes the join page, optionally after scripting the join/config answer, then settles.
 * The config answer sets the three entry flags. A tap on an open entry pushes its conditions page,
 * while a tap on a closed one only shows a toast.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/account/JoinInformationEditVC.h"
#include "client/account/JoinStatementViewController.h"
#include "client/account/JoinTableViewCell.h"
#include "client/account/JoinViewController.h"
#include "client/account/WangDianProrocolVC.h"
#include "client/ui/StringHeight.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "server/ScriptedAnswer.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The join page pushed on a stack that stands in for the tab shell, by a logged-in customer.
class JoinPages : public ClientTest {
protected:
    JoinPages() {
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(stack, "TabBarController");
        logIn();
    }

    // The answer is scripted before the push because pushing the join page sends the config
    // request.
    void open(const std::optional<json>& config = std::nullopt) {
        if (config) app.server().script("join/config", ScriptedAnswer::withEnvelope(0, *config));
        stack->pushViewController(join, false);
        settle();
    }
    std::vector<std::string> toasts() { return hudTexts(*stack->view()); }
    // Null when the top controller is not a Page.
    template <typename Page>
    std::shared_ptr<Page> top() {
        return std::dynamic_pointer_cast<Page>(stack->topViewController());
    }
    void tap(kit::Button& button) {
        button.sendActions(kit::ControlEvent::TouchUpInside);
        app.advance(0.5);
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<JoinViewController> join = std::make_shared<JoinViewController>();
};

// The config answer arrives 300 ms late, so the tap made before settle sees all three entries
// still closed.
TEST_F(JoinPages, EntriesAreClosedUntilTheServerOpensThem) {
    app.server().script("join/config",
                        ScriptedAnswer::withEnvelope(0, {{"joinshop", 1}, {"joindealer", 1}, {"joinsale", 1}})
                            .after(std::chrono::milliseconds(300)));
    stack->pushViewController(join, false);
    join->shopButton()->sendActions(kit::ControlEvent::TouchUpInside);
    // The list also holds the loading HUD's text, hence a search instead of an exact match.
    auto shown = toasts();  // over the loading HUD of the config call
    EXPECT_NE(std::find(shown.begin(), shown.end(), "店铺加盟暂时关闭"), shown.end()) << "before the answer";
    EXPECT_EQ(stack->topViewController(), join);
    settle();
    EXPECT_TRUE(join->shopOpen() && join->dealerOpen() && join->saleOpen());
}

TEST_F(JoinPages, FlagsReadTheConfigValues) {
    struct Case {
        json data;
        bool shop, dealer, sale;
    };
    // Traced from the cases: 1, "1", "2" and "01" open an entry, while 0, 0.5, "x", null and a
    // missing key close it.
    const std::vector<Case> cases = {
        {{{"joinshop", 1}, {"joindealer", 0}}, true, false, false},
        {{{"joinshop", "1"}, {"joindealer", "2"}, {"joinsale", nullptr}}, true, true, false},
        {{{"joinshop", "x"}, {"joindealer", 0.5}, {"joinsale", "01"}}, false, false, true},
    };
    for (const auto& c : cases) {
        // A fresh controller for each case, so no flag from an earlier answer carries over.
        join = std::make_shared<JoinViewController>();
        open(c.data);
        EXPECT_EQ(join->shopOpen(), c.shop) << c.data;
        EXPECT_EQ(join->dealerOpen(), c.dealer) << c.data;
        EXPECT_EQ(join->saleOpen(), c.sale) << c.data;
        stack->popToRootViewController(false);
    }
    // Data that is not a dictionary keeps the flags.
    app.server().script("join/config", ScriptedAnswer::withEnvelope(0, json::array({1})));
    // The join page was popped by the last case, so the request is sent by calling requestData
    // directly.
    join->requestData();
    settle();
    EXPECT_TRUE(join->saleOpen());
}

TEST_F(JoinPages, OnlyOpenEntriesLeadOnAndClosedOnesSaySo) {
    open(json{{"joinshop", 1}, {"joindealer", 0}});
    struct Case {
        std::shared_ptr<kit::Button> button;
        const char* toast;  // nothing: the conditions page of the kind opens
        JoinType type;
    };
    // The type of a closed entry is left default and never read.
    const std::vector<Case> cases = {{join->shopButton(), nullptr, JoinType::WangDian},
                                     {join->dealerButton(), "经销商加盟暂时关闭", {}},
                                     {join->saleButton(), "代售点加盟暂时关闭", {}}};
    for (const auto& c : cases) {
        tap(*c.button);
        auto statement = top<JoinStatementViewController>();
        if (c.toast) {
            EXPECT_FALSE(statement);
            EXPECT_EQ(toasts().back(), c.toast);
            continue;
        }
        ASSERT_TRUE(statement);
        EXPECT_EQ(statement->type(), c.type);
        // Popped so that the next tap is made from the join page again.
        stack->popViewController(false);
    }
}

TEST_F(JoinPages, BrandRowsOpenAndCloseOnATap) {
    open();
    ASSERT_EQ(join->dataArray().size(), 3u);
    EXPECT_EQ(join->dataArray()[0]->title(), "品牌历史");
    EXPECT_EQ(join->dataArray()[2]->title(), "品牌优势");
    auto& table = *join->tableView();
    // Collapsed rows are 100 high; a tapped row grows to its cellHeight.
    auto height = [&](int row) { return table.rectForRow({0, row}).height(); };
    for (int row = 0; row < 3; ++row) EXPECT_EQ(height(row), 100);

    join->didSelectRow(table, {0, 0});
    join->didSelectRow(table, {0, 2});
    const auto& advantages = *join->dataArray()[2];
    // Worked: the text is wrapped at 375 - 50 = 325 points in the 13-point system font, plus 55
    // for the rest of the cell.
    double expected = heightWithLabelFont(advantages.content(), kit::Font::systemFont(13), 375 - 50) + 55;
    EXPECT_DOUBLE_EQ(advantages.cellHeight(), expected);
    EXPECT_GT(expected, 13 * 13.0) << "thirteen lines";
    // Rows 0 and 2 are open at once, while row 1, never tapped, stays at 100.
    EXPECT_EQ(height(0), join->dataArray()[0]->cellHeight());
    EXPECT_EQ(height(1), 100);
    EXPECT_EQ(height(2), expected);

    // A second tap on row 0 closes it again.
    join->didSelectRow(table, {0, 0});
    EXPECT_EQ(height(0), 100);
    table.layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<JoinTableViewCell>(table.cellForRow(kit::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    // A collapsed cell shows three lines of 13-point text, 40 points down. The line height is
    // measured from one character at a width that cannot wrap.
    double threeLines = 3 * heightWithLabelFont("正", kit::Font::systemFont(13), 1000);
    EXPECT_DOUBLE_EQ(cell->cellContent()->frame().height(), threeLines);
    EXPECT_EQ(cell->cellContent()->frame().minY(), 40);
}

TEST_F(JoinPages, TheSalePointSkipsTheAgreement) {
    struct Case {
        JoinType type;
        const char* title;
        const char* heading;
        bool agreementFirst;
    };
    // Only the DaiShouDian entry goes from its conditions page straight to the form; the other two
    // go to the agreement first.
    const std::vector<Case> cases = {{JoinType::WangDian, "店铺", "店铺加盟", true},
                                     {JoinType::JingXiaoShang, "经销商", "经销商加盟", true},
                                     {JoinType::DaiShouDian, "代售点", "代售点加盟", false}};
    // All three flags are opened, although the pushes below go through
    // pushToJoinStatementViewControllerWithType directly.
    open(json{{"joinshop", 1}, {"joindealer", 1}, {"joinsale", 1}});
    for (const auto& c : cases) {
        join->pushToJoinStatementViewControllerWithType(c.type);
        app.advance(0.5);
        auto statement = top<JoinStatementViewController>();
        ASSERT_TRUE(statement);
        EXPECT_EQ(statement->title(), c.title);
        EXPECT_EQ(statement->joinTitle()->text(), c.heading);
        tap(*statement->nextButton());
        if (c.agreementFirst) {
            auto agreement = top<WangDianProrocolVC>();
            ASSERT_TRUE(agreement) << c.title;
            EXPECT_EQ(agreement->type(), c.type);
        } else {
            auto form = top<JoinInformationEditVC>();
            ASSERT_TRUE(form) << c.title;
            EXPECT_EQ(form->type(), c.type);
        }
        stack->popToViewController(join.get(), false);
    }
}

TEST_F(JoinPages, ConditionsKeepTheirItems) {
    // Pushed on its own, without the join page, to read the DaiShouDian conditions text.
    auto statement = std::make_shared<JoinStatementViewController>();
    statement->setType(JoinType::DaiShouDian);
    stack->pushViewController(statement, false);
    const auto& text = statement->joinContent()->text();
    EXPECT_TRUE(text.starts_with("销售网点的申请条件（超市、便利店）\n1）"));
    EXPECT_NE(text.find("4）公司标准型配送网点要求"), std::string::npos);
    EXPECT_EQ(text.find("5）"), std::string::npos) << "the sale point has four items";
    EXPECT_GT(statement->joinContent()->frame().height(), 0) << "sized to its text on appearing";
}

// agreeButtonClick toggles. The first call enables next with a white background and black title;
// the second disables it and brings back the light grey look.
TEST_F(JoinPages, AgreeingTwiceDisablesNextAgain) {
    auto agreement = std::make_shared<WangDianProrocolVC>();
    agreement->setType(JoinType::JingXiaoShang);
    stack->pushViewController(agreement, false);
    auto& next = *agreement->nextButton();
    EXPECT_FALSE(next.isEnabled());
    agreement->agreeButtonClick();
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(next.backgroundColor(), kit::Color::whiteColor());
    EXPECT_EQ(next.titleColorForState(kit::ControlState::Normal), kit::Color::black());
    agreement->agreeButtonClick();
    EXPECT_FALSE(next.isEnabled());
    EXPECT_EQ(next.backgroundColor(), kit::Color::lightGray());
    EXPECT_EQ(next.titleColorForState(kit::ControlState::Normal), kit::Color::rgb255(109, 109, 109));
    // The title follows the type set before the push.
    EXPECT_EQ(agreement->title(), "经销商");
}

TEST_F(JoinPages, TheAgreementKeepsOneHudOverItsLoads) {
    auto agreement = std::make_shared<WangDianProrocolVC>();
    stack->pushViewController(agreement, false);
    // Two load starts leave a single HUD, and one end removes it once the one-second advance has
    // run.
    agreement->webViewDidStartLoad();
    agreement->webViewDidStartLoad();
    EXPECT_EQ(hudTexts(*window), std::vector<std::string>{"全力加载中"});
    agreement->webViewDidEndLoad();
    app.advance(1);
    EXPECT_TRUE(hudTexts(*window).empty());
}

// back on the conditions page pops one step, to the join page.
TEST_F(JoinPages, GoingBackLeavesTheTabBarAsItIs) {
    open(json{{"joinshop", 1}});
    join->pushToJoinStatementViewControllerWithType(JoinType::WangDian);
    app.advance(0.5);
    auto statement = top<JoinStatementViewController>();
    ASSERT_TRUE(statement);
    statement->back();
    app.advance(0.5);
    EXPECT_EQ(stack->topViewController(), join);
}

}  // namespace
}  // namespace qb
