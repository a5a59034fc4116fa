#include "kit/base/Dates.h"

#include <gtest/gtest.h>

#include "kit/base/Log.h"
#include "kit/base/WallClock.h"

namespace {

// 2016-03-01 00:30:05 UTC, which is 08:30:05 in Shanghai.
constexpr double kMarch1 = 1456792205;

class DatesTest : public ::testing::Test {
protected:
    void TearDown() override {
        kit::setTimeZoneName("Asia/Shanghai");
        kit::WallClock::useSystemTime();
    }
};

TEST_F(DatesTest, FormatsInTheAppTimeZone) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yyyy-MM-dd HH:mm:ss", "2016-03-01 08:30:05"},
        {"yyyy-MM-dd", "2016-03-01"},
        {"HH:mm", "08:30"},
        {"MM-dd", "03-01"},
        {"yyyy年MM月dd日", "2016年03月01日"},
        {"M月d日 EEEE", "3月1日 星期二"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(kit::formatDate(kMarch1, pattern), expected) << pattern;
    kit::setTimeZoneName("UTC");
    EXPECT_EQ(kit::formatDate(kMarch1, "yyyy-MM-dd HH:mm"), "2016-03-01 00:30");
    kit::setTimeZoneName("America/New_York");
    EXPECT_EQ(kit::formatDate(kMarch1, "yyyy-MM-dd HH:mm"), "2016-02-29 19:30");
}

TEST_F(DatesTest, ParsesWholeTextsInTheAppTimeZone) {
    EXPECT_EQ(kit::parseDate("2016-03-01 08:30:05", "yyyy-MM-dd HH:mm:ss"), kMarch1);
    EXPECT_EQ(kit::parseDate("2016年03月01日", "yyyy年MM月dd日"), kMarch1 - 30 * 60 - 5 - 8 * 3600);
    kit::setTimeZoneName("UTC");
    EXPECT_EQ(kit::parseDate("2016-03-01 00:30:05", "yyyy-MM-dd HH:mm:ss"), kMarch1);
    for (const std::string bad : {"", "2016-03-01", "2016-03-01 08:30:05x", "2016-13-01 00:00:00", "今天"})
        EXPECT_FALSE(kit::parseDate(bad, "yyyy-MM-dd HH:mm:ss")) << bad;
}

TEST_F(DatesTest, FormatAndParseRoundTrip) {
    const std::string pattern = "yyyy-MM-dd HH:mm:ss";
    for (double seconds : {0.0, kMarch1, 1893456000.0, -86400.0})
        EXPECT_EQ(kit::parseDate(kit::formatDate(seconds, pattern), pattern), seconds) << seconds;
}

TEST_F(DatesTest, UnknownZonesAreLoggedAndFallBackToGmt) {
    kit::LogCapture capture;
    kit::setTimeZoneName("Mars/Olympus");
    EXPECT_TRUE(capture.contains("unknown time zone"));
    EXPECT_EQ(kit::formatDate(kMarch1, "HH:mm"), "00:30");
}

TEST_F(DatesTest, WallClockCanBePinnedAndMoved) {
    kit::WallClock::set(kMarch1);
    EXPECT_EQ(kit::WallClock::now(), kMarch1);
    kit::WallClock::advance(60);
    EXPECT_EQ(kit::formatDate(kit::WallClock::now(), "HH:mm:ss"), "08:31:05");
    kit::WallClock::useSystemTime();
    EXPECT_GT(kit::WallClock::now(), 1.7e9);
}

}  // namespace
