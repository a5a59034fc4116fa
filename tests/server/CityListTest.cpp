/*
 * Tests the public city endpoints city_list, area_list and change_code, all sent without a login.
 * A further test checks that the client's city file lists the same cities as the server's data
 * file. Another checks that CityService refuses to start without its data directory. findBy is a
 * linear search shared by every test.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "server/CityService.h"
#include "server/Envelope.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using nlohmann::json;

// Returns the first entry whose `key` equals `value`, or nullptr. Entries without the key compare
// as the empty string.
const json* findBy(const json& list, const char* key, const std::string& value) {
    for (const auto& entry : list)
        if (entry.value(key, "") == value) return &entry;
    return nullptr;
}

// Only the demo server is needed here, with no session, because these endpoints answer without
// one.
class CityList : public ::testing::Test {
protected:
    qbtest::DemoServerFixture demo;
};

TEST_F(CityList, AnswersHotCitiesAndEveryCityWithBeijingAs133In18) {
    auto answer = demo.post("public/city_list");
    ASSERT_EQ(answer.code(), 0);
    const auto& cities = answer.data().at("city_list");
    // The hot list comes under the key "host_city", spelled as the server answers it.
    const auto& hot = answer.data().at("host_city");
    ASSERT_GT(cities.size(), 300u);

    auto beijing = findBy(cities, "city_name", "北京");
    ASSERT_TRUE(beijing);
    EXPECT_EQ((*beijing)["city_id"], "133");
    EXPECT_EQ((*beijing)["city_province"], "18");
    EXPECT_EQ((*beijing)["city_alpha"], "B");
    EXPECT_TRUE(findBy(hot, "city_id", "133"));

    std::set<std::string> ids;
    for (const auto& city : cities) {
        // Every field must be text, including the numeric-looking id, order and province.
        for (auto key : {"city_id", "city_name", "city_alpha", "city_ishot", "city_order", "city_baiducode",
                         "city_province"})
            EXPECT_TRUE(city.at(key).is_string()) << key << " of " << city;
        ids.insert(city["city_id"].get<std::string>());
    }
    // The ids go into a set, so equal sizes mean no id repeats.
    EXPECT_EQ(ids.size(), cities.size()) << "ids are unique";
    // Every city in the hot list is marked as hot.
    for (const auto& city : hot) EXPECT_EQ(city["city_ishot"], "1");
}

// city_alpha is the first letter of the pinyin of the name. The cases include first characters
// with more than one reading, where the reading used in the name decides.
TEST_F(CityList, LettersFollowThePinyinOfTheName) {
    auto cities = demo.post("public/city_list").data().at("city_list");
    const std::map<std::string, std::string> expected = {{"上海", "S"}, {"重庆", "C"}, {"长沙", "C"},
                                                         {"厦门", "X"}, {"广州", "G"}, {"乌鲁木齐", "W"}};
    for (const auto& [name, letter] : expected) {
        auto city = findBy(cities, "city_name", name);
        ASSERT_TRUE(city) << name;
        EXPECT_EQ((*city)["city_alpha"], letter) << name;
    }
}

TEST_F(CityList, AreaListAnswersTheDistrictsOfACity) {
    auto answer = demo.post("public/area_list", {{"city_id", "133"}});
    ASSERT_EQ(answer.code(), 0);
    const auto& areas = answer.data();
    ASSERT_TRUE(areas.is_array());
    EXPECT_EQ(areas.size(), 16u) << "Beijing's sixteen districts";
    EXPECT_TRUE(findBy(areas, "area_name", "朝阳区"));
    for (const auto& area : areas) {
        EXPECT_EQ(area["area_city"], "133");
        EXPECT_EQ(area["area_province"], "18");
        for (auto key : {"area_id", "area_name", "area_order"}) EXPECT_TRUE(area.at(key).is_string()) << key;
    }
}

// An unknown or non-numeric city_id answers code 0 with an empty array. Only a missing city_id
// field is refused.
TEST_F(CityList, AreaListOfAnUnknownCityIsEmptyAndAMissingCityIsRefused) {
    for (std::string id : {"0", "99999", "abc"}) {
        auto answer = demo.post("public/area_list", {{"city_id", id}});
        EXPECT_EQ(answer.code(), 0) << id;
        EXPECT_EQ(answer.data(), json::array()) << id;
    }
    EXPECT_EQ(demo.post("public/area_list").code(), demo::BadField);
}

// change_code answers the city_id for a city's code, together with the whole city list under
// "citylist".
TEST_F(CityList, ChangeCodeAnswersTheCityOfACodeWithTheWholeList) {
    auto cities = demo.post("public/city_list").data().at("city_list");
    auto shanghai = *findBy(cities, "city_name", "上海");
    struct Case {
        std::string code;
        std::string cityId;
    };
    const Case cases[] = {
        {shanghai["city_baiducode"], shanghai["city_id"]},
        {"131", "133"},  // a code the list does not know gives the default city
    };
    for (const auto& c : cases) {
        auto answer = demo.post("public/change_code", {{"city_code", c.code}});
        ASSERT_EQ(answer.code(), 0) << c.code;
        const auto& data = answer.data();
        EXPECT_EQ(data["city_id"], c.cityId) << c.code;
        // citylist has as many entries as city_list.
        ASSERT_EQ(data["citylist"].size(), cities.size());
        for (auto key : {"city_id", "city_name", "city_alpha"})
            EXPECT_TRUE(data["citylist"][0].contains(key));
    }
    // A request without city_code is refused.
    EXPECT_EQ(demo.post("public/change_code").code(), demo::BadField);
}

// The client's city file names the same ids as the server's list.
TEST(CityData, ClientCityFileAgreesWithTheServerList) {
    // json::parse throws if a file could not be opened and its stream is empty, so a missing file
    // fails the test.
    std::filesystem::path dataDir = demo::shippedDataDir();
    std::ifstream serverFile(dataDir / "cities.json");
    // The app's package lies beside the server's data, in a build as installed.
    std::ifstream clientFile(dataDir.parent_path() / "resources" / "city_id.geojson");
    auto cities = json::parse(serverFile);
    auto entries = json::parse(clientFile);
    // Equal sizes, plus the id lookup for each entry, tie the two lists one to one.
    ASSERT_EQ(entries.size(), cities.size());
    for (const auto& entry : entries) {
        // entry["city_id"] converts to std::string here, which throws if the id is not text.
        auto city = findBy(cities, "city_id", entry["city_id"]);
        ASSERT_TRUE(city) << entry;
        EXPECT_EQ((*city)["city_name"], entry["city_name"]);
        // The client file keeps the province under "province_id", while the server list uses
        // "city_province".
        EXPECT_EQ((*city)["city_province"], entry["province_id"]);
    }
}

TEST(CityData, MissingDataFilesAreReportedAtStart) {
    // A missing data directory throws runtime_error when the service is constructed, not at a
    // later request.
    EXPECT_THROW(demo::CityService(std::filesystem::path("/nonexistent")), std::runtime_error);
}

}  // namespace
