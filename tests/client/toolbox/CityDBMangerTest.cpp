/*
 * Checks the city database helper in two situations. Against the packaged database, looking up a
 * city name logs every city id from the resource list in its order, each behind a dashed prefix.
 * Against a missing or non-database path, it logs nothing and creates no file. The fixture
 * configures the app package first so the default database path resolves, and clears the path
 * override on teardown so one test's path does not leak into the next.
 */
#include "client/toolbox/CityDBManger.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/app/AppPackage.h"
#include "kit/base/Log.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

class CityDBMangerTest : public ::testing::Test {
protected:
    CityDBMangerTest() { AppPackage::configure(); }
    ~CityDBMangerTest() override { CityDBManger::setDatabasePath({}); }

    qbtest::TempFolder folder{"qb-citydb-test"};
    kit::LogCapture log;
};

TEST_F(CityDBMangerTest, LogsEveryCityIdOfTheBuiltDatabaseInOrder) {
    ASSERT_TRUE(std::filesystem::exists(CityDBManger::databasePath())) << CityDBManger::databasePath();
    std::ifstream list(AppPackage::sharedFolder("resources") / "city_id.geojson");
    auto cities = nlohmann::json::parse(list);
    std::vector<std::string> expected;
    for (const auto& city : cities)
        expected.push_back("----------------------" + city["city_id"].get<std::string>());

    // The name passed does not narrow the output: the expected lines hold every entry of the
    // resource list.
    CityDBManger::getCityIdWithCityName("北京市");
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(CityDBMangerTest, MissingOrBrokenDatabaseLogsNothingAndCreatesNothing) {
    const auto missing = folder / "city.sql";
    CityDBManger::setDatabasePath(missing);
    CityDBManger::getCityIdWithCityName("");
    // Opening a missing path must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto broken = folder / "broken.sql";
    std::ofstream(broken) << "no database";
    CityDBManger::setDatabasePath(broken);
    CityDBManger::getCityIdWithCityName("");
    // The log is checked once for both the missing file and the text file, so neither may log a
    // line.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace

}  // namespace qb
