/*
 * Drives the user server operations against the scripted test server: each test scripts an
 * endpoint's answer, calls the operation with a block, then settle() runs pending work so the
 * block has fired before checks. The fixture starts the shared map service with a key and resets
 * it on setup and teardown, since the default-address path can geocode through it. fetchDefault
 * lets a test tell a block never called (nullopt) from one called with a null address.
 */
#include "client/core/UserServerOperations.h"

#include <optional>

#include "client/data/AddressModel.h"
#include "client/data/CouponModel.h"
#include "client/data/ServerValue.h"
#include "kit/base/Format.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/MapService.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

class UserServerOperations : public ClientTest {
protected:
    UserServerOperations() {
        kit::MapService::shared().reset();
        EXPECT_TRUE(kit::MapService::shared().start("test-key"));
    }
    ~UserServerOperations() override { kit::MapService::shared().reset(); }

    // The address the block got; nullopt while the block was not called.
    std::optional<std::shared_ptr<AddressModel>> fetchDefault() {
        // Stays nullopt unless the block runs during settle().
        std::optional<std::shared_ptr<AddressModel>> got;
        getDefaultWith([&](std::shared_ptr<AddressModel> address) { got = address; });
        settle();
        return got;
    }
};

TEST_F(UserServerOperations, CouponsComeInServerOrderAndAnythingButAListIsNone) {
    logIn();
    const json kList = json::array({{{"ticket_id", "30"}, {"ticket_price", "5.00"}},
                                    {{"ticket_id", "10"}, {"ticket_price", "10"}},
                                    {{"ticket_id", "20"}, {"ticket_price", "2.5"}}});
    // Only a list yields coupons; null, an empty list and a lone object give an empty vector, but
    // the block is still called each time.
    const std::pair<json, std::vector<std::string>> kCases[] = {
        {nullptr, {}},
        {json::array(), {}},
        {json::object({{"ticket_id", "1"}}), {}},
        {kList, {"30", "10", "20"}},
    };
    for (auto& [data, ids] : kCases) {
        SCOPED_TRACE(data.dump());
        // Each case rescripts the endpoint, replacing the previous answer.
        app.server().script("coupon/get_list", ScriptedAnswer::withEnvelope(0, data));
        std::optional<std::vector<std::string>> got;
        getCouponListWithBlock([&](std::vector<std::shared_ptr<CouponModel>> coupons) {
            got.emplace();
            // Order follows the server, not id or price: 30, 10, 20.
            for (auto& coupon : coupons) got->push_back(ServerValue::text(coupon->ticket_id));
        });
        settle();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, ids);
        // Every coupon request carries status 1.
        EXPECT_EQ(app.server().lastRequestTo("coupon/get_list").field("status"), "1");
    }
}

TEST_F(UserServerOperations, DefaultAddressIsNeitherAskedNorAnsweredWhenLoggedOut) {
    // Logged out, the block never runs and no request is sent.
    EXPECT_FALSE(fetchDefault());
    EXPECT_TRUE(app.server().requestsTo("address/get_default").empty());
}

TEST_F(UserServerOperations, DefaultAddressBecomesTheSessionsAndIsPlacedOnlyWithoutAPosition) {
    logIn();
    const json kPlaced = {{"addressid", "7"},
                          {"cityname", "北京市"},
                          {"district", "东长安街1号"},
                          {"lat", "39.9"},
                          {"lng", "116.4"}};
    app.server().script("address/get_default", ScriptedAnswer::withEnvelope(0, kPlaced));
    // Nonzero coordinates are kept as sent, and the address becomes the session's.
    auto got = fetchDefault();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(User::shareInstance().addressModel(), *got);
    EXPECT_EQ((*got)->lat, "39.9");
    EXPECT_EQ((*got)->lng, "116.4");

    // Zero latitude and longitude count as no position, so the address is geocoded from city and
    // district and the result formatted with %lf, e.g. 39.9 becomes 39.900000.
    json unplaced = kPlaced;
    unplaced["lat"] = "0";
    unplaced["lng"] = "0";
    app.server().script("address/get_default", ScriptedAnswer::withEnvelope(0, unplaced));
    got = fetchDefault();
    ASSERT_TRUE(got && *got);
    auto found = kit::GeoCodeSearch::lookUpForward("北京市", "东长安街1号");
    ASSERT_TRUE(found);
    EXPECT_EQ((*got)->lat, kit::format("%lf", found->location.latitude));
    EXPECT_EQ((*got)->lng, kit::format("%lf", found->location.longitude));
    EXPECT_EQ(User::shareInstance().addressModel(), *got);

    // A null data answer still calls the block, with a null address.
    app.server().script("address/get_default", ScriptedAnswer::withEnvelope(0, nullptr));
    got = fetchDefault();
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got);
}

}  // namespace
}  // namespace qb
