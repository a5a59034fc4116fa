/*
 * Checks how CityModel and AddressModel build themselves from JSON through initWithDictionary,
 * using the shared ClientTest fixture. The city cases pin down when the dictionary's ids are kept
 * and when the fixed default ids are used. The address cases cover how keys map to fields and how
 * nulls are skipped. They also show that default_add comes from comparing the record with the User
 * singleton's current address, not from the dictionary's own flag.
 */
#include "client/data/AddressModel.h"
#include "client/data/CityModel.h"
#include "client/data/User.h"
#include "tests/client/ClientTest.h"

namespace qb {

using nlohmann::json;

namespace {

using RecordsTest = ClientTest;

// Each case pairs a dictionary with the ids and name it should yield. The ids fall back to "133"
// and "18" together unless city_id and province_id are both non-empty strings. city_name is read
// on its own, so the last case keeps its name even though its ids are the defaults.
TEST_F(RecordsTest, CityWithoutUsableIdsIsTheDefaultCity) {
    struct Case {
        json dictionary;
        std::string cityId, provinceId, name;
    };
    const Case cases[] = {
        {json{{"city_id", "5"}, {"province_id", "7"}, {"city_name", "上海"}}, "5", "7", "上海"},
        {json{{"city_id", 5}}, "133", "18", ""},
        {json{{"city_id", ""}, {"province_id", "7"}}, "133", "18", ""},
        {json{{"city_id", "5"}, {"province_id", 7}}, "133", "18", ""},
        {json{{"city_id", "5"}, {"province_id", "7"}, {"city_name", nullptr}}, "5", "7", ""},
        {json::object(), "133", "18", ""},
        {json::array(), "133", "18", ""},
        {json{{"city_id", nullptr}, {"province_id", "7"}, {"city_name", "广州"}}, "133", "18", "广州"},
    };
    for (const auto& c : cases) {
        auto city = CityModel::initWithDictionary(c.dictionary);
        EXPECT_EQ(city->city_id, c.cityId) << c.dictionary.dump();
        EXPECT_EQ(city->province_id, c.provinceId) << c.dictionary.dump();
        EXPECT_EQ(city->city_name, c.name) << c.dictionary.dump();
    }
}

TEST_F(RecordsTest, AddressFieldsFollowTheirKeysAndSkipNulls) {
    // Keys fill the fields of the same name, and a number becomes text, so 39.9 reads back as
    // "39.9". A null or absent key leaves an empty string, the unrelated "other" key is ignored,
    // and lng stays an empty optional.
    auto address = AddressModel::initWithDictionary(json{{"username", "张三"},
                                                         {"mobile", "x"},
                                                         {"phone", "138"},
                                                         {"lat", 39.9},
                                                         {"district", nullptr},
                                                         {"other", 1}});
    EXPECT_EQ(address->username, "张三");
    EXPECT_EQ(address->phone, "138");
    EXPECT_EQ(address->lat, "39.9");
    EXPECT_TRUE(address->district.empty());
    EXPECT_TRUE(address->cityid.empty());
    EXPECT_FALSE(address->lng.has_value());
}

// default_add compares the record's addressid with the user singleton's current address as
// numbers, so "012" and 12 both match 12; the dictionary's own "default" value changes nothing in
// these cases.
TEST_F(RecordsTest, DefaultFlagMarksOnlyTheSessionsCurrentAddress) {
    auto& user = User::shareInstance();
    // With no current address, an address without an id counts as id 0 like the missing current one.
    EXPECT_TRUE(AddressModel::initWithDictionary(json::object())->default_add);
    EXPECT_FALSE(AddressModel::initWithDictionary(json{{"addressid", "12"}, {"default", "1"}})->default_add);

    // The singleton keeps this address as the session's current one for the checks that follow.
    user.setAddressModel(AddressModel::initWithDictionary(json{{"addressid", "12"}}));
    EXPECT_TRUE(AddressModel::initWithDictionary(json{{"addressid", "012"}, {"default", "0"}})->default_add);
    EXPECT_TRUE(AddressModel::initWithDictionary(json{{"addressid", 12}})->default_add);
    EXPECT_FALSE(AddressModel::initWithDictionary(json{{"addressid", "13"}, {"default", "1"}})->default_add);
}

TEST_F(RecordsTest, PlainAddressHasEveryFieldUnset) {
    AddressModel address;
    EXPECT_FALSE(address.default_add);
    EXPECT_FALSE(address.lat.has_value());
    EXPECT_EQ(address.district, "");
}

}  // namespace

}  // namespace qb
