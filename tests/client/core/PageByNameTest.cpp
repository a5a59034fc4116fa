#include "client/core/PageByName.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "client/account/JoinViewController.h"
#include "client/account/MessageViewController.h"
#include "client/account/ScanningViewController.h"
#include "client/account/UserCenterController.h"
#include "client/cart/CouponViewController.h"
#include "client/cart/ShoppingCartController.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/HomePageController.h"
#include "client/catalog/InShopSearchController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/catalog/SearchGoodController.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopViewController.h"
#include "client/core/BaseWebViewController.h"
#include "client/core/LoginController.h"
#include "client/core/WebViewController.h"
#include "client/orders/OrderDetailViewController.h"
#include "client/orders/OrderViewController.h"
#include "kit/base/Object.h"
#include "tests/client/ClientTest.h"

namespace qb {
namespace {

struct NamedPage {
    const char* name;
    const std::type_info& type;
};

// Every page class the client registers: the ones the app makes by name under PageByName's names,
// the others under the name they register.
const std::vector<NamedPage>& registeredPages() {
    static const std::vector<NamedPage> kPages = {
        {kHomePage, typeid(HomePageController)},
        {kNearbyShopsPage, typeid(ShopViewController)},
        {kMyShopPage, typeid(MyShopViewController)},
        {kUserCenterPage, typeid(UserCenterController)},
        {kLoginPage, typeid(LoginController)},
        {kJoinPage, typeid(JoinViewController)},
        {kShoppingCartPage, typeid(ShoppingCartController)},
        {kCouponListPage, typeid(CouponViewController)},
        {kOrderListPage, typeid(OrderViewController)},
        {kOrderDetailPage, typeid(OrderDetailViewController)},
        {kMessagePage, typeid(MessageViewController)},
        {kScanningPage, typeid(ScanningViewController)},
        {"SearchGoodController", typeid(SearchGoodController)},
        {"GoodDetailController", typeid(GoodDetailController)},
        {"ShopDetailController", typeid(ShopDetailController)},
        {"InShopSearchController", typeid(InShopSearchController)},
        {"BaseWebViewController", typeid(BaseWebViewController)},
        {"WebViewController", typeid(WebViewController)},
    };
    return kPages;
}

class PageByNameTest : public ClientTest {};

// A name registered by another class, or a class whose name differs from the one it registers
// (the join pages compare className() with kJoinPage), is caught here rather than by a tap that
// opens nothing.
TEST_F(PageByNameTest, EveryRegisteredPageIsMadeByItsNameAsItsClass) {
    for (const auto& page : registeredPages()) {
        auto made = makePage(page.name);
        ASSERT_TRUE(made) << page.name << " makes no page";
        const kit::ViewController& object = *made;
        EXPECT_EQ(typeid(object), page.type) << page.name;
        EXPECT_EQ(object.className(), page.name);
    }
}

// A page registered later is checked too: it must join the table above.
TEST_F(PageByNameTest, NoRegisteredPageIsLeftOutOfTheCheck) {
    for (const auto& name : kit::registeredClassNames()) {
        if (!makePage(name.c_str())) continue;  // not a page: the app delegate
        bool listed = std::any_of(registeredPages().begin(), registeredPages().end(),
                                  [&](const NamedPage& page) { return name == page.name; });
        EXPECT_TRUE(listed) << name << " is registered but not in the table";
    }
}

}  // namespace
}  // namespace qb
