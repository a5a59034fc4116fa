/*
 * Tests the coupon card cells, the coupon list page with its bind-a-code bar, and the usage-rules
 * page. coupon() builds a server record whose end date lies a chosen number of days from the wall
 * clock. CouponCells lays one cell out at 375 × 110 and checks texts, colours, stamps and images.
 * CouponPage puts a navigation stack in a key window, registers both in WeakDictionary under the
 * names "window" and "TabBarController", and logs in. It then pushes the coupon page with a
 * scripted coupon/get_list answer and reads the table and the HUD panels and toasts.
 */
#include <gtest/gtest.h>

#include "client/cart/CouponCell.h"
#include "client/cart/CouponSideCell.h"
#include "client/cart/CouponUsingRuleVC.h"
#include "client/cart/CouponViewController.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Dates.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/WallClock.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// end_date is now plus endsInDays × 86400 seconds, so a fraction of a day moves the end by hours.
// The cases expect the days count to round up: 1.5 shows "2天后过期" and 0.5 shows "1天后过期". status is
// json so cases pass plain integers.
json coupon(int id, const std::string& price, json status, double endsInDays = 10) {
    std::string end = kit::formatDate(kit::WallClock::now() + endsInDays * 86400, "yyyy-MM-dd HH:mm:ss");
    return {{"ticket_id", id},
            {"ticket_price", price},
            {"status", status},
            {"act_name", "满减活动"},
            {"notes", "全国"},
            {"act_desc", "满50可用"},
            {"start_date", "2026-01-01 00:00:00"},
            {"end_date", end}};
}

// A cheap likeness check, not full equality: same size and the same pixel at the centre and
// halfway to its left on the middle row.
bool samePicture(const kit::Image& shown, const char* name) {
    kit::Image expected = packageImage(name);
    if (shown.isNull() || shown.size() != expected.size()) return false;
    int x = expected.pixelWidth() / 2, y = expected.pixelHeight() / 2;
    return shown.pixel(x, y) == expected.pixel(x, y) && shown.pixel(x / 2, y) == expected.pixel(x / 2, y);
}

class CouponCells : public ClientTest {
protected:
    // The frame is set before any layout, since the card geometry below is read from it.
    CouponCells() { cell->setFrame({0, 0, 375, 110}); }
    // Each call parses a fresh model into the same cell, the way a reused table cell gets a new
    // coupon.
    void show(const json& record) { cell->setLayoutWithModel(*CouponModel::initWithDictionary(record)); }
    std::shared_ptr<CouponCell> cell = std::make_shared<CouponCell>("couponCell");
};

// "20.00" shows as "¥20", trailing zeros dropped, and the start date is rewritten with slashes.
// With 1.5 days left the bubble shows; with five days it is hidden.
TEST_F(CouponCells, AUsableCouponEndingSoonShowsTheBubbleAndARedEnabledButton) {
    show(coupon(1, "20.00", 0, 1.5));
    EXPECT_EQ(cell->priceLabel()->text(), "¥20");
    EXPECT_EQ(cell->titleLabel()->text(), "满减活动");
    EXPECT_EQ(cell->activityDomain()->text(), "使用区域:全国");
    EXPECT_EQ(cell->contentLabel()->text(), "活动说明:满50可用");
    EXPECT_EQ(cell->remainDayLabel()->text(), "2天后过期");
    EXPECT_FALSE(cell->remainDayImage()->isHidden());
    EXPECT_TRUE(cell->statusImage()->isHidden());
    EXPECT_TRUE(cell->usingButton()->isEnabled());
    EXPECT_EQ(cell->startDate()->text(), "2026/01/01");
    EXPECT_EQ(cell->contentBGView()->backgroundColor(), CouponModel::kRed);
    EXPECT_EQ(cell->bgView()->frame(), kit::Rect(20, 5, 335, 100));

    show(coupon(2, "20", 0, 5));
    EXPECT_TRUE(cell->remainDayImage()->isHidden()) << "five days left: no bubble";
}

// The bubble's frame reaches into the title's line; what it paints stays above the title's text,
// however long the title, on the coupon page's cell and on the chooser's, whose price is smaller.
TEST_F(CouponCells, TheDaysLeftBubbleLeavesTheTitleReadable) {
    const kit::Image bubble = packageImage("coupon_remain_paopao");
    // Finds the lowest pixel row whose low byte is non-zero, then turns rows into points by
    // dividing by the image scale; row r ends at (r + 1) / scale.
    int lowestPainted = -1;
    for (int y = 0; y < bubble.pixelHeight(); ++y)
        for (int x = 0; x < bubble.pixelWidth(); ++x)
            if ((bubble.pixel(x, y) & 0xff) != 0) lowestPainted = y;
    ASSERT_GE(lowestPainted, 0);
    double paintedBottom = double(lowestPainted + 1) / bubble.scale();

    auto record = coupon(1, "10.00", 0, 1.5);
    record["act_name"] = "新人专享满三十元立减十元现金券";
    for (auto& shown :
         {cell, std::static_pointer_cast<CouponCell>(std::make_shared<CouponSideCell>("side"))}) {
        shown->setFrame({0, 0, 375, 110});
        shown->setLayoutWithModel(*CouponModel::initWithDictionary(record));
        ASSERT_FALSE(shown->remainDayImage()->isHidden());
        kit::Rect bubbleFrame = shown->remainDayImage()->frame();
        kit::Rect title = shown->titleLabel()->frame();
        ASSERT_TRUE(bubbleFrame.intersects(title)) << "the frames overlap, as laid out";
        // The title's characters stand in the middle of its line, a font size high.
        double textTop = title.midY() - shown->titleLabel()->font().pointSize / 2;
        EXPECT_LE(bubbleFrame.minY() + paintedBottom, textTop);
        EXPECT_LE(shown->remainDayLabel()->frame().maxY(), paintedBottom) << "the days stand on the bubble";
    }
}

// Both dashed lines run their whole length, on a first layout and after a cell changes its width.
TEST_F(CouponCells, TheDashedLinesRunTheirWholeLength) {
    // The second width checks a relayout, not just the first layout.
    for (double width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        cell->setFrame({0, 0, width, 110});
        show(coupon(1, "20", 0));
        for (auto& line : {cell->whiteDashLine(), cell->grayDashLine()}) {
            // Exactly one dash subview, so laying out again must replace the dashes, not add a
            // second set.
            ASSERT_EQ(line->subviews().size(), 1u) << "one set of dashes";
            EXPECT_NEAR(line->subviews()[0]->frame().width(), line->frame().width(), 1e-9);
            EXPECT_GT(line->frame().width(), 50);
        }
    }
}

// Shows four coupons in turn on one cell; each must clear what the one before left. Status 2 gives
// the used stamp, a grey band and a disabled button. Status 7 keeps the stamp view visible with no
// image. Status 1 gives the in-use stamp over the blue band.
TEST_F(CouponCells, AReusedCellShowsNothingOfItsFormerCoupon) {
    show(coupon(1, "20", 2));
    EXPECT_TRUE(samePicture(cell->statusImage()->image(), "coupon_used"));
    EXPECT_FALSE(cell->usingButton()->isEnabled());
    EXPECT_EQ(cell->contentBGView()->backgroundColor(), CouponModel::kGrey);

    show(coupon(2, "30", 0, 2));
    EXPECT_TRUE(cell->statusImage()->isHidden());
    EXPECT_FALSE(cell->remainDayImage()->isHidden());
    EXPECT_TRUE(cell->usingButton()->isEnabled());
    EXPECT_EQ(cell->contentBGView()->backgroundColor(), CouponModel::kBlue);

    show(coupon(3, "30", 7));
    EXPECT_FALSE(cell->statusImage()->isHidden());
    EXPECT_TRUE(cell->statusImage()->image().isNull()) << "an unknown status has no stamp of its own";
    EXPECT_TRUE(cell->remainDayImage()->isHidden());

    show(coupon(4, "30", 1));
    EXPECT_TRUE(samePicture(cell->statusImage()->image(), "coupon_using"));
    EXPECT_EQ(cell->contentBGView()->backgroundColor(), CouponModel::kBlue) << "in use keeps its band";
}

// A stamp lies across the card's coloured half, which may have the ink's own colour (a red coupon
// in use, a grey used one): its word stands on a white plate, in an ink that differs from it.
TEST_F(CouponCells, EveryStampReadsOnAnyCard) {
    for (const char* name : {"coupon_using", "coupon_used", "coupon_expired"}) {
        kit::Image stamp = packageImage(name);
        ASSERT_FALSE(stamp.isNull()) << name;
        double scale = stamp.scale();
        // Converts point coordinates to pixel indices through the image scale.
        auto at = [&](double x, double y) { return stamp.pixel(int(x * scale), int(y * scale)); };
        double midX = stamp.size().width / 2, midY = stamp.size().height / 2;
        double ring = stamp.size().height / 2 - 2;
        // Samples a pixel 13 points below the centre and one near the top of the ring, 2 points
        // inside the edge.
        std::uint32_t plate = at(midX, midY + 13), ink = at(midX, midY - ring);
        EXPECT_EQ(plate, 0xffffffffu) << name << ": an opaque white plate, whatever the card's colour";
        // Takes the smallest of the top three bytes; the ink must have one under 180 to differ
        // from the white plate.
        int darkest = std::min({int(ink >> 24), int(ink >> 16 & 0xff), int(ink >> 8 & 0xff)});
        EXPECT_LT(darkest, 180) << name << ": the ink stands out on the plate";
    }
}

// With the use button hidden, the grey dash line hides and the date block is centred: (100 - 50) /
// 2 = 25. The card starts at x 30, leaving room for the selection mark. sethiglight swaps the
// mark's image both ways, and the cell reads unselected afterwards.
TEST_F(CouponCells, AHiddenUseButtonCentresTheDatesAndHidesTheGreyLine) {
    auto side = std::make_shared<CouponSideCell>("side");
    side->setFrame({0, 0, 375, 110});
    side->usingButton()->setHidden(true);
    side->setLayoutWithModel(*CouponModel::initWithDictionary(coupon(1, "10", 0)));
    EXPECT_TRUE(side->grayDashLine()->isHidden());
    EXPECT_DOUBLE_EQ(side->placeholderLabel()->frame().minY(), (100 - 50) / 2.0);
    EXPECT_EQ(side->bgView()->frame().minX(), 30) << "room for the mark";

    side->sethiglight(true);
    EXPECT_TRUE(samePicture(side->selectMark()->image(), "选中代金券"));
    side->sethiglight(false);
    EXPECT_TRUE(samePicture(side->selectMark()->image(), "未选中代金券"));
    EXPECT_FALSE(side->isSelect());
}

TEST_F(CouponCells, TheUseButtonSendsTheCustomerHome) {
    int posts = 0;
    // The observer is tied to this token; the test holds it to the end, so the callback stays
    // registered while the button is tapped.
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<HomePageAsked>(
        token, [&](const HomePageAsked&) { ++posts; });
    show(coupon(1, "10", 0));
    cell->usingButton()->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(posts, 1);
}

// The coupon page pushed on a stack that stands in for the tab shell.
class CouponPage : public ClientTest {
protected:
    CouponPage() {
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        WeakDictionary::addObject(window, "window");
        WeakDictionary::addObject(stack, "TabBarController");
        logIn();
    }
    // Puts WallClock back on system time after each test.
    ~CouponPage() override { kit::WallClock::useSystemTime(); }

    std::shared_ptr<CouponViewController> open(const json& firstList) {
        app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, firstList));
        stack->pushViewController(page, false);
        settle();
        return page;
    }
    // Ids in the manager's order, which must match the server's order.
    std::vector<std::string> ticketIds() {
        std::vector<std::string> ids;
        for (auto& c : page->couponManager().coupons()) ids.push_back(ServerValue::text(c->ticket_id));
        return ids;
    }
    // Panels last 1.5 s: read them before the clock moves.
    void bind(const std::string& code) {
        page->textField()->setText(code);
        page->bindButton()->sendActions(kit::ControlEvent::TouchUpInside);
        // Two waits: one for the bind request and one for the list reload that may follow it.
        ASSERT_TRUE(app.waitForRequests());
        ASSERT_TRUE(app.waitForRequests());
    }
    // Panels are drawn on the window, toasts on the stack's view, so each is read from its own
    // place.
    std::vector<std::string> panels() { return hudTexts(*window); }
    std::vector<std::string> toasts() { return hudTexts(*stack->view()); }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    std::shared_ptr<CouponViewController> page = std::make_shared<CouponViewController>();
};

// The list is requested with status "0". The code field spans 375 × 0.7 = 262.5 at x 10, the rule
// bar sits below it, and the table starts at y 158.
TEST_F(CouponPage, ListsTheCouponsInServerOrderAndLaysOutItsBars) {
    open(json::array({coupon(3, "30", 2), coupon(1, "10", 0), coupon(2, "20", 3)}));
    auto sent = app.server().requestsTo("coupon/get_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields.at("status"), "0");
    EXPECT_EQ(ticketIds(), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(page->textField()->frame(), kit::Rect(10, 69, 375 * 0.7, 34));
    EXPECT_TRUE(page->textField()->adjustsFontSizeToFitWidth()) << "a long code shrinks to fit";
    EXPECT_EQ(page->couponRule()->frame(), kit::Rect(40, 113, 295, 40));
    EXPECT_EQ(page->tableView()->frame().minY(), 158);
}

// A face value's exponent once padded it with up to a million zeros: a list of such coupons made
// a text of a million digits for each.
TEST_F(CouponPage, AFaceValueBeyondAnyDecimalShowsAsNotANumber) {
    // Exponents past any decimal a text can hold show "¥NaN". 1e127 is written out as 1 and 127
    // zeros, and 25e-2 becomes "¥0.25".
    const std::pair<const char*, std::string> cases[] = {{"1e999999", "¥NaN"},
                                                         {"1e-999999", "¥NaN"},
                                                         {"1e127", "¥1" + std::string(127, '0')},
                                                         {"25e-2", "¥0.25"}};
    json list = json::array();
    for (const auto& [price, shown] : cases) list.push_back(coupon(int(list.size()) + 1, price, 0));
    open(list);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        // Scrolled to first, since the table only has cells for rows on screen.
        page->tableView()->scrollToRow({0, row}, kit::TableViewScrollPosition::Top, false);
        auto cell = std::dynamic_pointer_cast<CouponCell>(page->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell) << row;
        EXPECT_TRUE(qbtest::shows(cases[row].second, cell.get())) << cases[row].first;
    }
}

// The days-left bubble of a usable coupon shows from three days left down to one: not with four, and
// not with none left (a coupon past its end that the server still counts as usable).
TEST_F(CouponPage, TheDaysLeftBubbleShowsFromThreeDaysLeftDownToOne) {
    struct Case {
        double endsInDays;
        const char* bubble;  // none when null
    };
    // Ends 1.5 days ago, in 0.5, 2.5 and 3.5 days, so only the middle two show a bubble, reading 1
    // and 3 days.
    const Case cases[] = {{-1.5, nullptr}, {0.5, "1天后过期"}, {2.5, "3天后过期"}, {3.5, nullptr}};
    json list = json::array();
    for (const auto& c : cases) list.push_back(coupon(int(list.size()) + 1, "20", 0, c.endsInDays));
    open(list);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].endsInDays);
        page->tableView()->scrollToRow({0, row}, kit::TableViewScrollPosition::Top, false);
        auto cell = std::dynamic_pointer_cast<CouponCell>(page->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(qbtest::shows("¥20", cell.get())) << "the card is on the screen";
        for (const char* days : {"0天后过期", "1天后过期", "3天后过期", "4天后过期"})
            EXPECT_EQ(qbtest::shows(days, cell.get()),
                      cases[row].bubble && std::string(days) == cases[row].bubble)
                << days;
    }
}

TEST_F(CouponPage, AnEmptyListEmptiesTheTableAndNullKeepsItWithAMessage) {
    open(json::array({coupon(1, "10", 0)}));
    // A null list keeps the current coupons and shows the no-coupons panel.
    app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, nullptr));
    page->requestData();
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(ticketIds(), std::vector<std::string>{"1"});
    EXPECT_EQ(panels(), std::vector<std::string>{CouponViewController::kNoCouponsMessage});

    // Waits past the 1.5 s panel so the next panels() read starts empty.
    app.advance(2);
    app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, json::array()));
    page->requestData();
    settle();
    EXPECT_TRUE(ticketIds().empty());
    EXPECT_TRUE(panels().empty());

    // A string as data neither fills nor empties the table.
    app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, "text"));
    page->requestData();
    settle();
    EXPECT_TRUE(ticketIds().empty()) << "other data changes nothing";
}

// A blank code only toasts and sends nothing. Otherwise the code goes out untrimmed, and the field
// keeps it. Only a msg of "ok" reloads the list and shows the bound panel; another msg or an error
// does neither.
TEST_F(CouponPage, BindingSendsTheCodeAsTypedAndReloadsOnlyOnOk) {
    open(json::array());
    bind("   ");
    EXPECT_EQ(toasts(), std::vector<std::string>{CouponViewController::kBadCodeToast});
    EXPECT_TRUE(app.server().requestsTo("coupon/bind_ticket").empty());
    app.advance(4);

    struct Case {
        ScriptedAnswer answer;
        bool reloads;
        std::vector<std::string> panels;
    };
    const Case kCases[] = {
        {ScriptedAnswer::withEnvelope(0, {{"msg", "ok"}}), true, {CouponViewController::kBoundMessage}},
        {ScriptedAnswer::withEnvelope(0, {{"msg", "已绑定"}}), false, {}},
        {ScriptedAnswer::withError(40001, "优惠券不存在"), false, {}},
    };
    for (const auto& c : kCases) {
        auto lists = app.server().requestsTo("coupon/get_list").size();
        app.server().script("coupon/bind_ticket", c.answer);
        app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, json::array()));
        bind(" AB 12 ");
        auto binds = app.server().requestsTo("coupon/bind_ticket");
        EXPECT_EQ(binds.back().fields.at("ticket_code"), " AB 12 ") << "spaces kept";
        EXPECT_EQ(app.server().requestsTo("coupon/get_list").size(), lists + (c.reloads ? 1 : 0));
        EXPECT_EQ(panels(), c.panels);
        EXPECT_EQ(page->textField()->text(), " AB 12 ");
        app.advance(4);
    }
}

// The return key binds what is typed and returns true; the rule bar pushes the rules page.
TEST_F(CouponPage, TheReturnKeyBindsAndTheRuleBarOpensTheRules) {
    open(json::array());
    page->textField()->setText("X1");
    app.server().script("coupon/bind_ticket", ScriptedAnswer::withEnvelope(0, {{"msg", "no"}}));
    EXPECT_EQ(page->textFieldShouldReturn(*page->textField()), true);
    settle();
    EXPECT_EQ(app.server().requestsTo("coupon/bind_ticket").size(), 1u);

    page->lookCouponRule();
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CouponUsingRuleVC>(stack->topViewController()));
}

// A dropped first load leaves the no-network overlay; a later requestData fills the table.
TEST_F(CouponPage, ADroppedConnectionShowsTheOverlayAndReloadLoadsAgain) {
    app.server().script("coupon/get_list", ScriptedAnswer::droppingConnection());
    stack->pushViewController(page, false);
    settle();
    ASSERT_TRUE(page->noNetWorkView());
    app.server().script("coupon/get_list",
                        ScriptedAnswer::withEnvelope(0, json::array({coupon(5, "40", 0)})));
    page->requestData();
    settle();
    EXPECT_EQ(ticketIds(), std::vector<std::string>{"5"});
}

// The cases expect 0.1 at once, 0.5 after 0.45 s and 0.6 after another 0.1 s: steps of 0.1 up to a
// half. It then reaches 0.62, a smaller step, and stops at kCap however long the page takes.
// Finishing stops the timer and shows 1.0, and 0.25 s later both read 0. Two starts in a row keep
// counting on one timer: 0.2 after 0.05 s.
TEST_F(CouponPage, RulesProgressClimbsToNinetyAndResetsAfterTheLoad) {
    auto rules = std::make_shared<CouponUsingRuleVC>();
    stack->pushViewController(rules, false);
    app.advance(1);
    rules->webView()->pageStarted("http://site/ticket/help");
    EXPECT_FLOAT_EQ(rules->progressValue(), 0.1f) << "the first tick at once";
    app.advance(0.45);
    EXPECT_NEAR(rules->progressValue(), 0.5, 1e-5);
    app.advance(0.1);
    EXPECT_NEAR(rules->progressValue(), 0.6, 1e-5) << "0.1 while at most a half";
    app.advance(0.1);
    EXPECT_NEAR(rules->progressValue(), 0.62, 1e-5) << "slowly above it";
    app.advance(30);
    EXPECT_DOUBLE_EQ(rules->progressView()->progress(), CouponUsingRuleVC::kCap);

    rules->webView()->pageFinished("http://site/ticket/help", "优惠券使用说明");
    EXPECT_FALSE(rules->isTimerRunning());
    EXPECT_DOUBLE_EQ(rules->progressView()->progress(), 1.0);
    app.advance(0.25);
    EXPECT_EQ(rules->progressValue(), 0);
    EXPECT_EQ(rules->progressView()->progress(), 0);

    rules->webView()->pageStarted("http://site/ticket/help");
    rules->webView()->pageStarted("http://site/ticket/help");
    app.advance(0.05);
    EXPECT_NEAR(rules->progressValue(), 0.2, 1e-5) << "a restart keeps one timer, it does not reset";
}

// The page is released at the end of the block while its progress timer runs; the weak pointer
// must expire. Advancing afterwards lets any pending tick fire with the page gone.
TEST_F(CouponPage, TheRulesTimerEndsWithThePage) {
    std::weak_ptr<CouponUsingRuleVC> gone;
    {
        auto rules = std::make_shared<CouponUsingRuleVC>();
        gone = rules;
        (void)rules->view();
        rules->webView()->pageStarted("http://site/ticket/help");
    }
    EXPECT_TRUE(gone.expired()) << "the timer does not hold the page";
    app.advance(1);
}

}  // namespace
}  // namespace qb
