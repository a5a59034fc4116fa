#include <gtest/gtest.h>

#include "client/cart/ShopCarAccount.h"
#include "kit/services/LocationManager.h"
#include "tests/client/app/ShellFixture.h"

namespace qb {
namespace {

// The customer stands at the first demo address, so a start-up that restores it asks nothing.
constexpr kit::Coordinate kAtHome{39.920011, 116.417848};
constexpr const char* kHomeLine = "王府井百货大楼王府井大街255号3层";

// The app quits and starts again on the same phone home and the same server: a new delegate, and
// the session and registry as a new run finds them.
class RestartTest : public ShellFixture {
protected:
    RestartTest() {
        kit::LocationManager::shared().reset();
        kit::LocationManager::shared().setPosition(kAtHome);
    }
    ~RestartTest() override { kit::LocationManager::shared().reset(); }

    void start() {
        launch();
        settleHomeTab();
    }
    void restart() {
        kit::Application::shared().reset();
        shell.reset();
        delegate.reset();
        WeakDictionary::removeAllObjects();
        User::shareInstance().restore();
        NetWork::upLoadUrlHead();
        QBLocationServie::sharedLocationService().reset();
        start();
    }
    void openCartTab() {
        ASSERT_TRUE(qbtest::tap(*item(2)));
        settle();
    }
};

// The address chosen in the cart and taken to checkout is the one the server keeps as the last
// used; the next start-up restores it, and the cart shows it again.
TEST_F(RestartTest, TheCartShowsTheAddressChosenAndCheckedOutWithBeforeTheRestart) {
    logIn(true);
    qbtest::DemoServerFixture::Session session{*User::shareInstance().token(),
                                               User::shareInstance().user_id()};
    ASSERT_EQ(
        app.server().post("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session.headers()).code(),
        0);
    start();
    openCartTab();
    ASSERT_TRUE(qbtest::tap("请选择收货地址"));
    settle();
    ASSERT_TRUE(qbtest::tap("北京 王府井百货大楼 王府井大街255号3层"));
    settle();
    ASSERT_TRUE(qbtest::shows(kHomeLine));
    ASSERT_TRUE(qbtest::tap(ShopCarAccount::kCheckoutTitle));
    ASSERT_TRUE(qbtest::tap(ShopCarAccount::kCheckoutTitle)) << "on past the shop's offer from 80.00";
    settle();
    ASSERT_EQ(app.server().requestsTo("order/confirm").size(), 1u);

    restart();
    openCartTab();
    EXPECT_TRUE(qbtest::shows(kHomeLine));
    EXPECT_FALSE(qbtest::shows("请选择收货地址"));
}

}  // namespace
}  // namespace qb
