/*
 * Tests OrderStatusViewController, the page listing an order's status log, against scripted
 * answers to order/status_log. open scripts an answer, sets the order number and pushes the page.
 * pull scripts another answer and starts the refresh header. row and rows read cells through the
 * page's own data source calls. Tests cover how each row shapes the timeline by its place, how
 * times show in the device zone, and that the log is fetched once on first appearance and then
 * only by pull. They also cover what null, empty and failed answers leave on screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/orders/OrderStatusCell.h"
#include "client/orders/OrderStatusViewController.h"
#include "kit/base/Dates.h"
#include "tests/client/orders/OrdersFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;
using Shape = OrderStatusCell::Shape;

constexpr const char* kStatusLogPath = "order/status_log";

// add_time is sent as text seconds. The description is the title plus a fixed suffix, so the two
// labels can be told apart.
json entry(const std::string& title, long long addTime) {
    return {{"log_id", "1"},    {"order_no", "2026121400017"}, {"log_info", title},
            {"oper_type", "1"}, {"log_desc", title + "说明"},  {"add_time", std::to_string(addTime)}};
}

class OrderStatusPage : public OrdersFixture {
protected:
    // Tests change the time zone, so the destructor sets it back to the zone the other tests
    // assume.
    ~OrderStatusPage() override { kit::setTimeZoneName("Asia/Shanghai"); }

    void open(const ScriptedAnswer& answer) {
        app.server().script(kStatusLogPath, answer);
        page->setOrder_no("2026121400017");
        shell->pushViewController(page, false);
        settle();
    }
    void pull(const ScriptedAnswer& answer) {
        app.server().script(kStatusLogPath, answer);
        page->refreshHeader()->beginRefreshing();
        settle();
    }
    // Cells come from the page's own cellForRow in section 0, so each is built as the table would
    // build it.
    std::shared_ptr<OrderStatusCell> row(int index) {
        return std::static_pointer_cast<OrderStatusCell>(page->cellForRow(*page->tableView(), {0, index}));
    }
    int rows() { return page->numberOfRows(*page->tableView(), 0); }

    std::shared_ptr<OrderStatusViewController> page = std::make_shared<OrderStatusViewController>();
};

// One entry gives FirstOnly. More entries give First, then Other for each middle row, then Last.
// The first row hides its top line and gets the green dot, and the others get grey. The last row
// hides its bottom line and its separator.
TEST_F(OrderStatusPage, RowsShapeTheTimelineByTheirPlace) {
    struct Case {
        int entries;
        std::vector<Shape> shapes;
    };
    const std::vector<Case> cases = {{1, {Shape::FirstOnly}},
                                     {2, {Shape::First, Shape::Last}},
                                     {3, {Shape::First, Shape::Other, Shape::Last}}};
    // The page opens once with an empty log, and each case reloads through pull, so the rows come
    // from the latest answer only.
    open(ScriptedAnswer::withEnvelope(0, json::array()));
    for (const auto& c : cases) {
        json log = json::array();
        for (int i = 0; i < c.entries; ++i)
            log.push_back(entry("状态" + std::to_string(i), 1765706405 - i * 600));
        pull(ScriptedAnswer::withEnvelope(0, log));
        ASSERT_EQ(rows(), c.entries);
        for (int i = 0; i < c.entries; ++i) {
            SCOPED_TRACE(std::to_string(c.entries) + " entries, row " + std::to_string(i));
            auto cell = row(i);
            EXPECT_EQ(cell->shape(), c.shapes[std::size_t(i)]);
            bool first = i == 0, last = i == c.entries - 1;
            EXPECT_EQ(cell->topLine()->isHidden(), first);
            EXPECT_EQ(cell->bottomLine()->isHidden(), last);
            EXPECT_EQ(cell->separatorLine()->isHidden(), last);
            EXPECT_EQ(cell->statusDot()->backgroundColor(),
                      first ? kit::Color::rgb255(14, 94, 58) : kit::Color::rgb255(190, 190, 190));
            EXPECT_EQ(cell->statusLabel()->text(), "状态" + std::to_string(i));
            EXPECT_EQ(cell->infoLabel()->text(), "状态" + std::to_string(i) + "说明");
        }
    }
}

TEST_F(OrderStatusPage, TimesShowHourAndMinuteInTheDeviceZone) {
    kit::setTimeZoneName("America/New_York");
    // 2025-12-14 10:00:05 UTC and a day later.
    open(ScriptedAnswer::withEnvelope(
        0, json::array({entry("今天", 1765706405), entry("昨天", 1765706405 - 86400)})));
    // Only the hour and minute show, in the device zone: 10:00 UTC at minus five hours reads
    // 05:00, and the entry a day earlier reads the same.
    EXPECT_EQ(row(0)->timeLabel()->text(), "05:00");
    EXPECT_EQ(row(1)->timeLabel()->text(), "05:00") << "no date in the time";
}

TEST_F(OrderStatusPage, LoadsOnFirstAppearanceOnlyThenByPull) {
    open(ScriptedAnswer::withEnvelope(0, json::array({entry("已提交", 1765706405)})));
    EXPECT_EQ(requestsTo(kStatusLogPath), 1u);
    EXPECT_EQ(app.server().requestsTo(kStatusLogPath)[0].fields.at("order_no"), "2026121400017");
    // The table header view is a 10-point-high strip.
    EXPECT_EQ(page->tableView()->tableHeaderView()->frame().height(), 10);

    // Covering the page and popping back makes it appear a second time.
    shell->pushViewController(std::make_shared<StandInPage>("其他"), false);
    shell->popViewController(false);
    settle();
    EXPECT_EQ(requestsTo(kStatusLogPath), 1u) << "appearing again asks for nothing";

    // A pull with null data still sends a request and ends the refresh, but keeps the previous
    // rows.
    pull(ScriptedAnswer::withEnvelope(0, nullptr));
    EXPECT_EQ(requestsTo(kStatusLogPath), 2u);
    EXPECT_EQ(rows(), 1) << "a null log keeps the rows shown";
    EXPECT_FALSE(page->refreshHeader()->isRefreshing());
}

// Two answers are queued in order for the same path. answer lets both through without moving the
// clock, so the panel raised by the null answer is still up when checked.
TEST_F(OrderStatusPage, NullDataSaysThereIsNoneAndAFailedPullEndsToo) {
    app.server().script(kStatusLogPath,
                        ScriptedAnswer::withEnvelope(0, json::array({entry("已提交", 1765706405)})));
    app.server().script(kStatusLogPath, ScriptedAnswer::withEnvelope(0, nullptr));
    page->setOrder_no("2026121400017");
    shell->pushViewController(page, false);
    answer();
    ASSERT_EQ(rows(), 1);
    page->refreshHeader()->beginRefreshing();
    answer();
    EXPECT_TRUE(panelShown("暂无数据")) << "over the rows of the list before";
    EXPECT_EQ(rows(), 1);
    // settle moves the clock on so the panel expires before the empty pull, and its absence
    // afterwards is not left over.
    settle();
    pull(ScriptedAnswer::withEnvelope(0, json::array()));
    // An empty array clears the rows, unlike null.
    EXPECT_EQ(rows(), 0) << "an empty log";
    EXPECT_FALSE(panelShown("暂无数据"));

    // A server error code and a dropped connection must each still end the refresh, so the header
    // stops spinning.
    for (const auto& failed :
         {ScriptedAnswer::withError(10002, "系统错误"), ScriptedAnswer::droppingConnection()}) {
        pull(failed);
        EXPECT_FALSE(page->refreshHeader()->isRefreshing());
    }
}

}  // namespace
}  // namespace qb
