/*
 * Checks how CouponModel::initWithDictionary turns a coupon dictionary into text fields, a band
 * colour and a days-left count. Each test runs with the wall clock pinned by the fixture, so day
 * counts depend only on the offsets given. TearDown puts back the Shanghai zone and the system
 * clock, so a zone set by one test does not carry into the next.
 */
#include "client/data/CouponModel.h"

#include <gtest/gtest.h>

#include "kit/base/Dates.h"
#include "kit/base/WallClock.h"

namespace qb {
namespace {

using nlohmann::json;

// Pins the clock at 2026-06-10 12:00:00 in the zone under test.
class CouponRecord : public ::testing::Test {
protected:
    // Sets the zone first, then the fixed instant parsed from text, so the same call serves the
    // per-zone test below.
    void pin(const std::string& zone) {
        kit::setTimeZoneName(zone);
        kit::WallClock::set(*kit::parseDate("2026-06-10 12:00:00", "yyyy-MM-dd HH:mm:ss"));
    }
    void SetUp() override { pin("Asia/Shanghai"); }
    void TearDown() override {
        kit::setTimeZoneName("Asia/Shanghai");
        kit::WallClock::useSystemTime();
    }
    // Gives an end_date text lying the given number of seconds after the pinned time.
    static std::string ahead(double seconds) {
        return kit::formatDate(kit::WallClock::now() + seconds, "yyyy-MM-dd HH:mm:ss");
    }
};

TEST_F(CouponRecord, FaceValueIsItsCanonicalDecimalText) {
    // Pairs of sent value and stored text. A number or numeric text loses surplus zeros and gains
    // a leading zero; digits before trailing junk are kept; text with no leading number becomes
    // NaN.
    const std::pair<json, std::string> kCases[] = {
        {"10.00", "10"},
        {10.0, "10"},
        {"9.50", "9.5"},
        {5, "5"},
        {"007.10", "7.1"},
        {".5", "0.5"},
        {"-0.00", "0"},
        {"12abc", "12"},
        {"abc", "NaN"},
        {"", "NaN"},
        {"1e3", "1000"},
        {"123456789012345678901234567890.500", "123456789012345678901234567890.5"},
        // An exponent adds at most 127 zeros; one that would add more is beyond any decimal.
        {"1e127", "1" + std::string(127, '0')},
        {"1e128", "NaN"},
        {"25e-127", "0." + std::string(125, '0') + "25"},
        {"1e-129", "NaN"},
        {"1e999999", "NaN"},
        {"1e-999999", "NaN"},
    };
    for (auto& [sent, stored] : kCases)
        EXPECT_EQ(CouponModel::initWithDictionary(json{{"ticket_price", sent}})->ticket_price, stored)
            << sent;
}

// Worked cases: 41 leaves 1 after removing forty, like 10 and 9.5, and is yellow; 80 leaves 0,
// like 40, and is green. Empty and NaN prices are green, while -1 is yellow and -10 and -49 are
// grey.
TEST_F(CouponRecord, BandColourFollowsThePriceModuloForty) {
    const std::pair<std::string, kit::Color> kCases[] = {
        {"10", CouponModel::kYellow}, {"9.5", CouponModel::kYellow}, {"41", CouponModel::kYellow},
        {"20", CouponModel::kRed},    {"30", CouponModel::kBlue},    {"31", CouponModel::kGreen},
        {"35", CouponModel::kGreen},  {"39", CouponModel::kGreen},   {"40", CouponModel::kGreen},
        {"80", CouponModel::kGreen},  {"", CouponModel::kGreen},     {"NaN", CouponModel::kGreen},
        {"-1", CouponModel::kYellow}, {"-10", CouponModel::kGrey},   {"-49", CouponModel::kGrey},
    };
    for (auto& [price, colour] : kCases)
        EXPECT_EQ(CouponModel::cellBackGroundColorWithCouponPrice(price), colour) << price;
}

// The price 20 alone would be red. Status 0, 1 and null keep that colour, while 2, 3 and 7 turn it
// grey.
TEST_F(CouponRecord, UsedAndExpiredCouponsAreGreyWhateverThePrice) {
    const std::pair<json, kit::Color> kCases[] = {
        {0, CouponModel::kRed},    {"1", CouponModel::kRed}, {2, CouponModel::kGrey},
        {"3", CouponModel::kGrey}, {7, CouponModel::kGrey},  {nullptr, CouponModel::kRed},
    };
    for (auto& [status, colour] : kCases) {
        json sent = {{"ticket_price", "20.00"}, {"status", status}};
        EXPECT_EQ(CouponModel::initWithDictionary(sent)->cellBackGroundColor, colour) << status;
    }
}

// Seconds from the pinned noon to end_date, and the days expected. Two days and three hours ahead
// give 3, an hour in the past still gives 1, and two days past give 0.
TEST_F(CouponRecord, DaysLeftCountAPartDayAsOne) {
    const std::pair<double, std::int64_t> kCases[] = {
        {2 * 86400 + 3 * 3600, 3}, {3600, 1}, {-3600, 1}, {-2 * 86400, 0}, {86400 * 30, 31},
    };
    for (auto& [seconds, days] : kCases)
        EXPECT_EQ(CouponModel::initWithDictionary(json{{"end_date", ahead(seconds)}})->remainDay, days)
            << seconds;
    // With no end_date at all, the count is 0 and the date text stays empty.
    auto undated = CouponModel::initWithDictionary(json::object());
    EXPECT_EQ(undated->remainDay, 0);
    EXPECT_EQ(undated->end_date, "");
}

// The short form must keep the written day whichever zone is set.
TEST_F(CouponRecord, ShortDatesAreTheDatesWrittenInAnyZone) {
    for (const char* zone : {"Asia/Shanghai", "America/New_York", "UTC"}) {
        pin(zone);
        auto coupon = CouponModel::initWithDictionary(
            json{{"start_date", "2016-05-01 09:30:00"}, {"end_date", "2016-05-31 23:59:59"}});
        EXPECT_EQ(coupon->start_date, "2016/05/01") << zone;
        EXPECT_EQ(coupon->end_date, "2016/05/31") << zone;
    }
    // A date without a time part does not parse, so the short date is left empty.
    EXPECT_EQ(CouponModel::initWithDictionary(json{{"start_date", "2016-05-01"}})->start_date, "");
}

// Null values and unknown keys leave fields empty, and a numeric ticket_id is kept as text.
TEST_F(CouponRecord, NullsUnknownKeysAndNonDictionariesLeaveFieldsEmpty) {
    auto coupon = CouponModel::initWithDictionary(json{{"notes", nullptr},
                                                       {"act_desc", nullptr},
                                                       {"no_such_field", 1},
                                                       {"ticket_id", 17},
                                                       {"act_name", "满减"}});
    EXPECT_TRUE(coupon->notes.empty());
    EXPECT_TRUE(coupon->act_desc.empty());
    EXPECT_EQ(coupon->ticket_id, "17") << "sent back as text";
    EXPECT_EQ(coupon->act_name, "满减");
    EXPECT_FALSE(coupon->isSelect);

    EXPECT_EQ(CouponModel::initWithDictionary(json{{"act_name", nullptr}})->act_name, "")
        << "a null reads as empty";

    // An array is not a dictionary, so every field keeps its default.
    auto fromList = CouponModel::initWithDictionary(json::array({1, 2}));
    EXPECT_TRUE(fromList->ticket_id.empty());
    EXPECT_EQ(fromList->cellBackGroundColor, CouponModel::kGreen) << "no price reads as 0";
}

}  // namespace
}  // namespace qb
