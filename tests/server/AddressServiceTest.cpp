/*
 * Drives the demo server's address service over HTTP for a logged-in customer: listing, default
 * and last-saved lookups, adding, editing and deleting, and the refusals for bad fields, other
 * customers' addresses and missing logins. The fixture starts a server and logs in for each test.
 * call posts with that session's headers, expects envelope code 0 and hands back only the data
 * part.
 */
#include <gtest/gtest.h>

#include "server/Envelope.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using nlohmann::json;

class AddressBook : public ::testing::Test {
protected:
    // A non-zero code fails the test right here, and the caller then gets a null json instead of
    // the error's data.
    json call(const std::string& path, const demo::FieldMap& fields = {}) {
        auto answer = demo.post(path, fields, session.headers());
        EXPECT_EQ(answer.code(), 0) << path << " " << answer.body;
        return answer.code() == 0 ? json(answer.data()) : json();
    }
    // num 999 asks for more than the book holds in these tests, so the whole list comes back.
    json list() { return call("address/get_list", {{"num", "999"}}); }

    static demo::FieldMap newAddress() {
        return {{"name", "赵六"},
                {"mobile", "13600001234"},
                {"city_id", "219"},
                {"district", "西湖文化广场"},
                {"address", "环城北路1号5楼"},
                {"lng", "120.16971"},
                {"lat", "30.28274"}};
    }

    // demo is declared before session, so the server already exists when the session's initializer
    // logs in.
    qbtest::DemoServerFixture demo;
    qbtest::DemoServerFixture::Session session = demo.login();
};

TEST_F(AddressBook, NewCustomerStartsWithTheDemoAddressesFirstOneDefault) {
    auto addresses = list();
    ASSERT_TRUE(addresses.is_array());
    ASSERT_EQ(addresses.size(), 4u);
    const auto& first = addresses[0];
    for (auto key : {"addressid", "username", "phone", "provinceid", "provincename", "cityid", "cityname",
                     "areaid", "areaname", "district", "address", "lat", "lng", "userid", "default"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_TRUE(first["addressid"].is_number());
    EXPECT_EQ(first["cityname"], "北京");
    EXPECT_EQ(first["provinceid"], "18");
    EXPECT_EQ(first["userid"], session.userId);
    EXPECT_EQ(first["default"], "1");
    EXPECT_EQ(addresses[1]["default"], "0");
    EXPECT_TRUE(addresses[1]["lat"].is_number()) << "coordinates at times come as numbers";
    EXPECT_EQ(call("address/get_list", {{"num", "2"}}).size(), 2u);
    EXPECT_EQ(call("address/get_default")["addressid"], first["addressid"]);
    EXPECT_TRUE(call("address/get_last").is_null()) << "nothing saved yet";
}

TEST_F(AddressBook, AddEditAndDeleteOwnAddresses) {
    auto added = call("address/add", newAddress());
    EXPECT_EQ(added["cityname"], "杭州");
    EXPECT_EQ(added["username"], "赵六");
    EXPECT_EQ(added["lat"], "30.28274");
    EXPECT_EQ(list().size(), 5u);
    // Fields go out as strings, so the numeric id is turned into text for the edit and delete
    // below.
    auto id = std::to_string(added["addressid"].get<long long>());
    EXPECT_EQ(call("address/get_last")["addressid"], added["addressid"]);

    auto changed = newAddress();
    // The edit moves the address to city 133 and sends no coordinates.
    changed["address_id"] = id;
    changed["city_id"] = "133";
    changed.erase("lat");
    changed.erase("lng");
    auto edited = call("address/edit", changed);
    EXPECT_EQ(edited["addressid"], added["addressid"]);
    EXPECT_EQ(edited["cityname"], "北京");
    EXPECT_EQ(edited["lat"], "0") << "no coordinate sent";

    EXPECT_EQ(call("address/del", {{"address_id", id}}), json({{"msg", "ok"}}));
    EXPECT_EQ(list().size(), 4u);
    // With the only saved address deleted, get_last has nothing to return.
    EXPECT_TRUE(call("address/get_last").is_null());
}

TEST_F(AddressBook, EmptyBookAnswersNull) {
    // Deleting every address is what makes the list answer null rather than an empty array.
    for (auto& address : list())
        call("address/del", {{"address_id", std::to_string(address["addressid"].get<long long>())}});
    EXPECT_TRUE(list().is_null());
    EXPECT_TRUE(call("address/get_default").is_null());
}

// A refusal is an error envelope: an answer with code 0 tells the client it worked.
TEST_F(AddressBook, AnotherCustomersAddressIsNeitherDeletedNorEdited) {
    auto theirs = std::to_string(list()[0]["addressid"].get<long long>());
    // Keeps the owner's session to switch back to after acting as a second customer.
    auto owner = session;
    session = demo.login("13900000000");
    // A real id of another customer, a non-numeric id and an empty one are all refused alike.
    for (std::string id : {theirs, std::string("abc"), std::string("")}) {
        auto answer = demo.post("address/del", {{"address_id", id}}, session.headers());
        EXPECT_EQ(answer.code(), demo::BadField) << id;
    }
    auto edit = newAddress();
    edit["address_id"] = theirs;
    EXPECT_EQ(demo.post("address/edit", edit, session.headers()).code(), demo::BadField);
    session = owner;
    EXPECT_EQ(list().size(), 4u) << "the owner still has it";
}

TEST_F(AddressBook, RefusesMissingFieldsUnknownCitiesAndStrangers) {
    struct Case {
        const char* field;
        const char* value;
    };
    for (auto c : {Case{"name", ""}, Case{"mobile", ""}, Case{"district", ""}, Case{"address", ""},
                   Case{"city_id", "99999"}}) {
        auto fields = newAddress();
        fields[c.field] = c.value;
        // Each case blanks one required field or names a city the server does not know.
        EXPECT_EQ(demo.post("address/add", fields, session.headers()).code(), 10002) << c.field;
    }
    // Without session headers the call is refused with a login error instead of being served.
    EXPECT_EQ(demo.post("address/get_list", {{"num", "999"}}).code(), 20603) << "needs a login";
}

}  // namespace
