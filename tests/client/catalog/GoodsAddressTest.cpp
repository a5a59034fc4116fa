/*
 * Checks the query goodsDetailAddress builds after the site's /app/detail? root: the fields come
 * in a fixed order, each value is escaped, and the logged-in user's token and id are joined as
 * assertion.
 */
#include "client/catalog/GoodsAddress.h"

#include <gtest/gtest.h>

#include "client/data/CityModel.h"
#include "client/data/SiteAddress.h"
#include "kit/base/UserDefaults.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

using nlohmann::json;

class GoodsAddressTest : public ClientTest {
protected:
    // Saves info as UserInfo and restores User from it, so an empty string logs in with no token.
    static void logIn(const json& info) {
        kit::UserDefaults::standard().setObject("UserInfo", info);
        User::shareInstance().restore();
    }
    // Fails the check when the address does not start with the root, and returns the rest.
    static std::string query(const std::string& address) {
        std::string root = siteAddress("/app/detail?");
        EXPECT_EQ(address.substr(0, root.size()), root);
        return address.substr(root.size());
    }
};

TEST_F(GoodsAddressTest, FieldsInOrderEachValueEscaped) {
    auto city = std::make_shared<CityModel>();
    city->city_id = "133";
    city->province_id = "12";
    struct Case {
        json user;
        json shopId, goodsId;
        std::string query;
    };
    // No user gives assertion 0, while token ab12 with user 9 gives ab129. A numeric goods_id is
    // written as 31, and &, =, #, +, / become %26, %3D, %23, %2B, %2F.
    const Case cases[] = {
        {"", "7", 31, "shop_id=7&goods_id=31&city_id=133&assertion=0&province_id=12"},
        {{{"token", "ab12"}, {"user_id", "9"}},
         "7",
         "31",
         "shop_id=7&goods_id=31&city_id=133&assertion=ab129&province_id=12"},
        // A value holding query syntax stays one value.
        {"", "7&goods_id=1", "31#x",
         "shop_id=7%26goods_id%3D1&goods_id=31%23x&city_id=133&assertion=0&province_id=12"},
        {{{"token", "a+b/c="}, {"user_id", "9"}},
         "7",
         "31",
         "shop_id=7&goods_id=31&city_id=133&assertion=a%2Bb%2Fc%3D9&province_id=12"},
    };
    for (const auto& c : cases) {
        logIn(c.user);
        User::shareInstance().setCityModel(city);
        auto item = Goods::initWithDictionary(json{{"shop_id", c.shopId}, {"goods_id", c.goodsId}});
        EXPECT_EQ(query(goodsDetailAddress(*item)), c.query) << c.user.dump();
    }
}

}  // namespace
}  // namespace qb
