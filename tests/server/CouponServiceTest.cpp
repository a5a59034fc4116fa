/*
 * Tests coupon/get_list and coupon/bind_ticket for a logged-in customer. The tests cover the four
 * starting coupons, their dates relative to the present time, and which codes bind. chinaTime
 * parses the server's date text so it can be compared with system_clock::now(). list and bind send
 * the fixture's `session` headers.
 */
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;
using std::chrono::system_clock;

// The record keys of a coupon, every one a text.
const std::vector<std::string> kCouponKeys = {
    "act_id",     "discount_price", "ticket_id", "act_name", "act_desc",    "ticket_price", "code",
    "start_date", "user_id",        "status",    "end_date", "start_price", "label",        "notes"};

// A "yyyy-MM-dd HH:mm:ss" time of China (UTC+8) as a point in time.
system_clock::time_point chinaTime(const std::string& text) {
    // The fields start at zero, so a text that does not parse still yields a value after the
    // recorded failure.
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%u-%u %d:%d:%d", &year, &month, &day, &hour, &minute, &second), 6)
        << text;
    auto date =
        std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // Subtracting 8 hours turns China time into UTC, so 00:30:00 of a day becomes 16:30 of the day
    // before. The negative hour count is fine in chrono arithmetic.
    return date + std::chrono::hours(hour - 8) + std::chrono::minutes(minute) + std::chrono::seconds(second);
}

class Coupons : public qbtest::ShopData {
protected:
    // The request passes status "0", yet the answer holds coupons of all four statuses.
    json list() { return call("coupon/get_list", {{"status", "0"}}, session.headers()); }
    qbtest::DemoServerFixture::Answer bind(const std::string& code) {
        return demo.post("coupon/bind_ticket", {{"ticket_code", code}}, session.headers());
    }

    qbtest::DemoServerFixture::Session session = demo.login();
};

TEST_F(Coupons, ANewCustomerHoldsACouponInEachState) {
    auto coupons = list();
    ASSERT_TRUE(coupons.is_array());
    struct Expected {
        const char* price;
        const char* status;
    };
    // The expected coupons are in answer order, with prices 10.00 to 40.00 and statuses "0" to
    // "3".
    const std::vector<Expected> expected = {{"10.00", "0"}, {"20.00", "1"}, {"30.00", "2"}, {"40.00", "3"}};
    ASSERT_EQ(coupons.size(), expected.size());
    std::set<std::string> ticketIds;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& coupon = coupons[i];
        EXPECT_EQ(coupon["ticket_price"], expected[i].price);
        EXPECT_EQ(coupon["status"], expected[i].status);
        EXPECT_EQ(coupon["user_id"], session.userId);
        // Every record key must be text, including prices, ids and dates.
        for (const auto& key : kCouponKeys) EXPECT_TRUE(coupon[key].is_string()) << key << " of " << coupon;
        ticketIds.insert(coupon["ticket_id"].get<std::string>());
    }
    EXPECT_EQ(ticketIds.size(), expected.size()) << "every coupon has an id of its own";
}

TEST_F(Coupons, DatesAreRelativeToNow) {
    auto coupons = list();
    ASSERT_EQ(coupons.size(), 4u);
    auto now = system_clock::now();
    auto usable = coupons[0];
    EXPECT_LE(chinaTime(usable["start_date"]), now);
    auto left = chinaTime(usable["end_date"]) - now;
    // The usable coupon ends two days after it was made. The one-minute slack covers the time
    // since creation and the whole seconds of the date text.
    EXPECT_GT(left, std::chrono::days(2) - std::chrono::minutes(1)) << usable["end_date"];
    EXPECT_LE(left, std::chrono::days(2)) << usable["end_date"];
    EXPECT_LT(chinaTime(coupons[3]["end_date"]), now) << "the expired coupon has ended";
    EXPECT_EQ(list(), coupons) << "the coupons are made once";
}

TEST_F(Coupons, BindingACode) {
    struct Case {
        const char* ticketCode;
        int code;
        const char* msg;
    };
    // The cases run in order against one customer: the first bind succeeds, and the same code
    // again is refused as already bound. Codes are neither trimmed nor case-folded.
    const std::vector<Case> cases = {
        {"QB2026B001", demo::Ok, "ok"},
        {"QB2026B001", demo::BadField, "该优惠券已被绑定"},
        {"NOSUCHCODE", demo::BadField, "优惠券编码不存在"},
        {" QB2026B002", demo::BadField, "优惠券编码不存在"},  // codes match exactly
        {"qb2026b002", demo::BadField, "优惠券编码不存在"},
        {"", demo::BadField, "缺少参数：ticket_code"},
    };
    for (const auto& c : cases) {
        auto answer = bind(c.ticketCode);
        EXPECT_EQ(answer.code(), c.code) << c.ticketCode;
        EXPECT_EQ(answer.data()["msg"], c.msg) << c.ticketCode;
    }
    auto coupons = list();
    ASSERT_EQ(coupons.size(), 5u) << "only the first bind added a coupon";
    EXPECT_EQ(coupons[4]["code"], "QB2026B001");
    // A bound coupon's price is "5" without decimals, unlike the starting coupons.
    EXPECT_EQ(coupons[4]["ticket_price"], "5");
    EXPECT_EQ(coupons[4]["status"], "0");
    EXPECT_EQ(coupons[4]["user_id"], session.userId);
}

TEST_F(Coupons, ACodeBindsToOneCustomerOnly) {
    ASSERT_EQ(bind("QB2026A001").code(), demo::Ok);
    // The copy keeps the first login's headers, which still work after the second login.
    auto owner = session;
    session = demo.login("13900000000");
    auto answer = bind("QB2026A001");
    EXPECT_EQ(answer.code(), demo::BadField);
    EXPECT_EQ(answer.data()["msg"], "该优惠券已被绑定");
    // The second customer still holds only the four starting coupons.
    EXPECT_EQ(list().size(), 4u) << "the other customer holds only the starting coupons";
    session = owner;
    EXPECT_EQ(list().size(), 5u);
}

TEST_F(Coupons, NeedALogin) {
    EXPECT_EQ(demo.post("coupon/get_list", {{"status", "0"}}).code(), demo::SessionExpired);
    EXPECT_EQ(demo.post("coupon/bind_ticket", {{"ticket_code", "QB2026A002"}}).code(), demo::SessionExpired);
    // The refused bind without a login did not use up the code, so the logged-in bind succeeds.
    EXPECT_EQ(bind("QB2026A002").code(), demo::Ok) << "a refused call binds nothing";
}

}  // namespace
