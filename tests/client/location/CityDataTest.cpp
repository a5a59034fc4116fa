/*
 * Checks how city and area records are read from JSON and how city names are turned into pinyin.
 * It also checks how CityHandler and CityManager::resolvingCityData group cities by letter, and
 * the cache keys for the list requests. The look-ups in CityManger find city and province ids in
 * geojson files under the bundle's root path. Those tests point the root at the shared resources
 * and then at a missing folder to check the fallback values.
 */
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>

#include "client/app/AppPackage.h"
#include "client/location/AreaHandler.h"
#include "client/location/CityHandler.h"
#include "client/location/CityListModel.h"
#include "client/location/CityManager.h"
#include "client/location/CityManger.h"
#include "kit/base/Bundle.h"
#include "tests/client/ClientTest.h"

namespace qb {

using nlohmann::json;

namespace {

using CityDataTest = ClientTest;

// Builds a city entry named "c" plus its id, e.g. city("A", "133") gives the name "c133".
json city(const std::string& alpha, const std::string& id) {
    return json{{"city_alpha", alpha}, {"city_id", id}, {"city_name", "c" + id}};
}

// Reduces each group of records to its city_id strings, one inner vector per group, so a grouping
// compares as plain values.
template <typename Groups>
std::vector<std::vector<std::string>> idsOf(const Groups& groups) {
    std::vector<std::vector<std::string>> ids;
    for (auto& group : groups) {
        ids.emplace_back();
        for (auto& member : group) ids.back().push_back(member->city_id);
    }
    return ids;
}

TEST_F(CityDataTest, PinyinOfCityNames) {
    // Characters with more than one reading must take their place-name reading, Latin text keeps
    // its case while spaces are dropped, and an empty name gives empty pinyin.
    const std::pair<const char*, const char*> cases[] = {
        {"北京", "beijing"},
        {"重庆", "chongqing"},
        {"长沙", "changsha"},
        {"长春", "changchun"},
        {"厦门", "xiamen"},
        {"蚌埠", "bengbu"},
        {"成都", "chengdu"},
        {"六安", "luan"},
        {"甘孜藏族自治州", "ganzizangzuzizhizhou"},
        {"阿里地区", "alidiqu"},
        {"Macau 澳门", "Macauaomen"},
        {"", ""},
    };
    for (auto& [name, pinyin] : cases) EXPECT_EQ(CityListModel::transformToPinYin(name), pinyin) << name;
}

// A wrong reading of a city's first character would file it under a letter it is not listed in.
TEST_F(CityDataTest, PinyinOfEveryServedCityStartsWithItsLetter) {
    // Reads the server's own city list from the source tree, and skips when QB_SOURCE_DIR is not
    // set.
    const char* source = std::getenv("QB_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "QB_SOURCE_DIR not set";
    std::ifstream file(std::string(source) + "/server/data/cities.json");
    auto cities = json::parse(file);
    ASSERT_FALSE(cities.empty());
    for (auto& entry : cities) {
        auto city = CityListModel::initWithDictionary(entry);
        ASSERT_FALSE(city->city_letter().empty()) << city->city_name();
        // Upper-cases the first letter of the pinyin and compares it with city_alpha, e.g. 北京 with
        // "beijing" must be filed under "B".
        EXPECT_EQ(std::string(1, char(std::toupper(city->city_letter()[0]))), city->city_alpha)
            << city->city_name();
    }
}

TEST_F(CityDataTest, CityRecordsKeepTextAndSkipNulls) {
    // A numeric id becomes the text "12", a null city_alpha becomes empty, and an unknown key is
    // ignored. A JSON array gives an empty record.
    auto city = CityListModel::initWithDictionary(
        json{{"city_id", 12}, {"city_name", "北京"}, {"city_alpha", nullptr}, {"other", "x"}});
    EXPECT_EQ(city->city_id, "12");
    EXPECT_EQ(city->city_letter(), "beijing");
    EXPECT_EQ(city->city_alpha, "");
    EXPECT_EQ(CityListModel::initWithDictionary(json::array())->city_name(), "");

    auto area = AreaListModel::initWithDictionary(json{{"area_id", 1001}, {"area_name", "东城区"}});
    EXPECT_EQ(area->area_id, "1001");
    EXPECT_EQ(area->area_name, "东城区");
}

TEST_F(CityDataTest, LetterGroupsPutCity133FirstAndSortLettersAsText) {
    struct Case {
        json cities;
        std::vector<std::vector<std::string>> groups;
    };
    // Within a group, city 133 comes first and the other cities keep their input order (2 before
    // 9). Groups are ordered by comparing letters as text, and an empty list gives no groups.
    const Case cases[] = {
        {json{city("B", "2"), city("A", "133"), city("A", "7"), city("B", "9")}, {{"133", "7"}, {"2", "9"}}},
        {json{city("A", "7"), city("A", "133")}, {{"133", "7"}}},
        // Case-sensitive: capitals sort before small letters, and "a" is a group of its own.
        {json{city("a", "5"), city("B", "6"), city("A", "4")}, {{"4"}, {"6"}, {"5"}}},
        {json::array(), {}},
    };
    for (auto& c : cases) {
        auto handler =
            CityHandler::initWithNSDictionary(json{{"host_city", json::array()}, {"city_list", c.cities}});
        EXPECT_EQ(idsOf(handler->normalCitys), c.groups) << c.cities.dump();
        // The handler and resolvingCityData must agree on every case, and allCitys keeps every
        // entry ungrouped.
        EXPECT_EQ(idsOf(CityManager::resolvingCityData(c.cities)), c.groups) << c.cities.dump();
        EXPECT_EQ(handler->allCitys.size(), c.cities.size());
    }
}

TEST_F(CityDataTest, HandlerKeepsServerOrderAndToleratesMissingLists) {
    // Hot cities keep the server's order (205 before 133), and the number 5 in the list still
    // yields a record, one with an empty id.
    auto handler = CityHandler::initWithNSDictionary(json{
        {"host_city", json{city("S", "205"), city("B", "133")}}, {"city_list", json{city("S", "205"), 5}}});
    ASSERT_EQ(handler->hotCitys.size(), 2u);
    EXPECT_EQ(handler->hotCitys[0]->city_id, "205");
    ASSERT_EQ(handler->allCitys.size(), 2u);
    EXPECT_EQ(handler->allCitys[1]->city_id, "");  // a non-dictionary entry is an empty record

    // An empty object, lists of the wrong type and null each give three empty lists.
    for (auto data : {json::object(), json{{"host_city", "x"}, {"city_list", 3}}, json(nullptr)}) {
        auto empty = CityHandler::initWithNSDictionary(data);
        EXPECT_TRUE(empty->hotCitys.empty() && empty->allCitys.empty() && empty->normalCitys.empty());
    }
    EXPECT_TRUE(AreaHandler::initWithNSArray(json::object())->areaArray.empty());
}

TEST_F(CityDataTest, CacheKeysAreTheFullRequestAddresses) {
    // Each key is the server address plus the request path; the area key appends "&" and the city
    // id.
    EXPECT_EQ(CityHandler::cacheKey(), app.serverAddress() + "/rest_2/public/city_list");
    EXPECT_EQ(AreaHandler::cacheKey("133"), app.serverAddress() + "/rest_2/public/area_list&133");
}

TEST_F(CityDataTest, CityFileLookUpFindsTheEntryInsideTheGivenName) {
    // The look-ups read their files under the bundle's root path, so it is pointed at the shared
    // resources first.
    kit::Bundle::main().setRootPath(AppPackage::sharedFolder("resources"));
    struct Case {
        const char* name;
        const char* id;
        const char* province;
        const char* cityName;
    };
    // A name matches an entry whose name it contains, e.g. "北京市" contains "北京" and gives 133 in
    // province 18. A part of a name, an unknown name or an empty one falls back to 133 and 18 with
    // no city name.
    const Case cases[] = {
        {"北京市", "133", "18", "北京"}, {"长沙市", "312", "35", "长沙"},
        {"上海", "205", "26", "上海"},   {"京", "133", "18", ""},  // only a part of an entry's name
        {"纽约", "133", "18", ""},       {"", "133", "18", ""},
    };
    for (auto& c : cases) {
        auto found = CityManger::getCityIdWithCityName(c.name);
        EXPECT_EQ(found->city_id, c.id) << c.name;
        EXPECT_EQ(found->province_id, c.province) << c.name;
        EXPECT_EQ(found->city_name, c.cityName) << c.name;
    }
    // With the files missing, even a known name returns the fallback city 133.
    kit::Bundle::main().setRootPath(app.home() / "missing");
    EXPECT_EQ(CityManger::getCityIdWithCityName("上海市")->city_id, "133");
}

TEST_F(CityDataTest, ProvinceFileLookUpCoversEveryProvinceOfTheCityFile) {
    kit::Bundle::main().setRootPath(AppPackage::sharedFolder("resources"));
    // Province names are found with or without their "省" suffix, and an unknown name gives "0".
    const std::pair<const char*, const char*> cases[] = {
        {"广东", "36"}, {"广东省", "36"}, {"北京", "18"}, {"新疆", "48"}, {"火星", "0"}};
    for (auto [name, id] : cases) EXPECT_EQ(CityManger::getProviceIdWithProviceName(name), id) << name;
    // Every province a city belongs to has a name to be found by.
    std::ifstream cityFile(AppPackage::sharedFolder("resources") / "city_id.geojson");
    std::ifstream provinceFile(AppPackage::sharedFolder("resources") / "province_id.geojson");
    std::set<std::string> named;
    // Collects every province id named in the province file; each city's province_id must be among
    // them.
    for (auto& province : json::parse(provinceFile)) named.insert(province["province_id"].get<std::string>());
    for (auto& city : json::parse(cityFile))
        EXPECT_TRUE(named.count(city["province_id"].get<std::string>())) << city.dump();
    // With the files missing, even a known province returns "0".
    kit::Bundle::main().setRootPath(app.home() / "missing");
    EXPECT_EQ(CityManger::getProviceIdWithProviceName("广东"), "0");
}

}  // namespace

}  // namespace qb
