/*
 * Tests the shopping-cart page in two roles: as tab 2 of the shell, and pushed over tab 0's stack.
 * It judges each role by the "cart/get_info" requests the demo server recorded. SetUp launches and
 * settles the home tab, logs in, and scripts an empty-cart answer for shop "8" so every load gets
 * a reply. Two fields of the shared User singleton decide when the tab page loads: the last shop
 * id and the refresh flag. A pushed page uses the shop id it was given and leaves the refresh flag
 * alone.
 */
#include <gtest/gtest.h>

#include "client/cart/ShoppingCartController.h"
#include "client/core/TabShell.h"
#include "client/toolbox/StandInPage.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {
namespace {

using nlohmann::json;

// The cart as tab 2 of the shell, and carts pushed over other tabs.
class ShoppingCartPageTest : public ShellFixture {
protected:
    void SetUp() override {
        launch();
        settleHomeTab();
        // The session is made after the home tab has settled, so the home tab's launch requests
        // ran before any login.
        logIn(true);
        app.server().script(
            "cart/get_info",
            demo::ScriptedAnswer::withEnvelope(0, json{{"shop_id", "8"}, {"goods_list", json::array()}}), 10);
    }
    // The shop ids of the cart loads the server saw ("" for a load without fields).
    std::vector<std::string> cartLoads() {
        // Goes through every recorded request in the order the server saw them, so the list runs
        // from oldest load to newest.
        std::vector<std::string> shops;
        for (const auto& request : app.server().requests())
            if (request.path == "cart/get_info")
                shops.push_back(request.fields.contains("shop_id") ? request.fields.at("shop_id") : "");
        return shops;
    }
};

TEST_F(ShoppingCartPageTest, TheTabPageLoadsOnceAndReloadsOnlyWhenACartChangedElsewhere) {
    // The tab page takes its shop from this id, so its first load must ask for "8".
    User::shareInstance().setLastShopId("8");
    shell->setSelectedIndex(2);
    ASSERT_TRUE(app.waitForRequests());
    auto page = std::dynamic_pointer_cast<ShoppingCartController>(stack(2).topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(cartLoads(), std::vector<std::string>{"8"}) << "the first load of its view";
    ASSERT_TRUE(page->dataModel());
    EXPECT_EQ(page->dataModel()->shop_id, "8");
    EXPECT_FALSE(shell->isTabBarHidden());

    // Leaving the tab and coming back with the refresh flag unset must not reload: the count stays
    // at 1.
    shell->setSelectedIndex(0);
    shell->setSelectedIndex(2);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(cartLoads().size(), 1u) << "nothing changed";

    // The raised flag stands for a cart changed elsewhere. The next appearance loads once more and
    // lowers the flag again.
    User::shareInstance().setIsRefresh(true);
    shell->setSelectedIndex(0);
    shell->setSelectedIndex(2);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(cartLoads().size(), 2u);
    EXPECT_FALSE(User::shareInstance().isRefresh());
}

TEST_F(ShoppingCartPageTest, APushedPageHidesTheTabBarKeepsItsShopAndIgnoresTheRefreshFlag) {
    User::shareInstance().setLastShopId("8");
    auto cart = std::make_shared<ShoppingCartController>();
    cart->setIsShowHiddenBu(true);
    // The page is given shop "5" while the last shop id is "8", so its single load shows it keeps
    // its own shop.
    cart->setShop_id("5");
    stack(0).pushViewController(cart, false);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_TRUE(shell->isTabBarHidden());
    EXPECT_EQ(cartLoads(), std::vector<std::string>{"5"});

    User::shareInstance().setIsRefresh(true);
    // Covering and uncovering the pushed cart makes it appear again. With the flag raised it still
    // sends no load, and the flag stays set.
    stack(0).pushViewController(std::make_shared<StandInPage>("其他"), false);
    stack(0).popViewController(false);
    ASSERT_TRUE(app.waitForRequests());
    EXPECT_EQ(cartLoads().size(), 1u);
    EXPECT_TRUE(User::shareInstance().isRefresh()) << "left for the tab's page";
}

}  // namespace
}  // namespace qb
