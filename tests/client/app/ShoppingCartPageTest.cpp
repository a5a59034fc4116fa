#include <gtest/gtest.h>

#include "client/app/ShoppingCartController.h"
#include "client/app/VornTabBarCategory.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {
namespace {

using nlohmann::json;

class ShoppingCartPageTest : public ShellFixture {
protected:
    void SetUp() override {
        launch();
        settleHomeTab();
        logIn(true);
        app.server().script("cart/get_info", demo::ScriptedAnswer::withEnvelope(0, json{{"list", json::array()}}), 10);
    }
    // The shop ids of the cart loads the server saw.
    std::vector<std::string> cartLoads() {
        std::vector<std::string> shops;
        for (const auto& request : app.server().requests())
            if (request.path == "cart/get_info") shops.push_back(request.fields.at("shop_id"));
        return shops;
    }
};

TEST_F(ShoppingCartPageTest, TheTabPageReloadsTheLastShopOnceWhenAskedTo) {
    User::shareInstance().setLastShopId("8");
    User::shareInstance().setIsRefresh(true);
    shell->setSelectedIndex(2);
    app.waitForRequests();
    EXPECT_EQ(cartLoads(), std::vector<std::string>{"8"});
    EXPECT_FALSE(User::shareInstance().isRefresh());
    auto page = std::dynamic_pointer_cast<ShoppingCartController>(stack(2).topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->cartData().contains("list"));

    shell->setSelectedIndex(0);
    shell->setSelectedIndex(2);  // nothing asked: no second load
    app.waitForRequests();
    EXPECT_EQ(cartLoads().size(), 1u);
}

TEST_F(ShoppingCartPageTest, APushedPageHidesTheTabBarKeepsItsShopAndIgnoresTheRefreshFlag) {
    User::shareInstance().setLastShopId("8");
    User::shareInstance().setIsRefresh(true);
    auto cart = std::make_shared<ShoppingCartController>();
    cart->setIsShowHiddenBu(true);
    cart->setShop_id("5");
    stack(0).pushViewController(cart, false);
    app.waitForRequests();
    EXPECT_TRUE(shell->isTabBarHidden());
    EXPECT_TRUE(cartLoads().empty());
    EXPECT_TRUE(User::shareInstance().isRefresh());

    cart->requestData();
    app.waitForRequests();
    EXPECT_EQ(cartLoads(), std::vector<std::string>{"5"});
}

TEST_F(ShoppingCartPageTest, WithoutAnyShopNothingIsAsked) {
    ShoppingCartController cart;
    cart.requestData();
    app.waitForRequests();
    EXPECT_TRUE(cartLoads().empty());
}

}  // namespace
}  // namespace qb
