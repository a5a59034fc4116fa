/*
 * Renders the order success page and the order detail page into image files through OrderShotTest,
 * with the server's answers scripted first. shot advances the app clock two steps, then draws the
 * window at its size under the given file name. The success test also samples one pixel to check
 * the card colour, while the detail tests only produce images.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client/cart/OrderSucessController.h"
#include "client/orders/OrderDetailViewController.h"
#include "tests/client/ScreenShot.h"
#include "tests/client/orders/OrderDetailFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// The order pages drawn as the host draws them (see screenShot).
class OrderShotTest : public CartFixture {
protected:
    std::unique_ptr<kit::CairoCanvas> shot(const std::string& name) {
        // Advancing the clock before drawing lets work scheduled by the last steps run first.
        app.advance(2);
        return screenShot(window->bounds().size, name);
    }
};

TEST_F(OrderShotTest, SuccessPageWithShareAndShops) {
    // Answers are scripted before the push, so they are in place when settle lets the page's
    // requests through.
    app.server().script("order/detail", ScriptedAnswer::withEnvelope(0, orderDetail({{"pay_type", "20"}})));
    json shops =
        json::array({{{"shop_id", "1"}, {"shop_name", "科技园店"}, {"shop_isvip", "1"}, {"distance", 800}},
                     {{"shop_id", "2"}, {"shop_name", "南山店"}, {"shop_isvip", "2"}, {"distance", 1500}}});
    app.server().script("shop/near_list", ScriptedAnswer::withEnvelope(0, shops));
    auto page = std::make_shared<OrderSucessController>();
    page->setOrderNo("2026121400017");
    page->setShareDic({{"title", "分享"}, {"content", "送你券"}, {"url", "http://site/s/1"}});
    shell->pushViewController(page, false);
    settle();
    auto canvas = shot("order-success.png");
    // The pixel is read at doubled coordinates, so the canvas is drawn at scale 2: point (5, 164)
    // becomes (10, 328). 0xFFFFFFFF is opaque white.
    EXPECT_EQ(canvas->pixel(2 * 5, 2 * 64 + 2 * 100), 0xFFFFFFFFu) << "the white card";
}

TEST_F(OrderShotTest, DetailAloneWithAnActivityCoupon) {
    app.server().script("order/detail", ScriptedAnswer::withEnvelope(
                                            0, orderDetail({{"act_ticket", "3"}, {"score", "4.5"}})));
    auto page = std::make_shared<OrderDetailViewController>();
    page->setOrder_no("2026121400017");
    shell->pushViewController(page, false);
    settle();
    shot("order-detail-top.png");
    // The table scrolls to 500 points above the end of its content, so the second image shows its
    // bottom part.
    page->tableView()->setContentOffset({0, page->tableView()->contentSize().height - 500});
    shot("order-detail-bottom.png");
}

TEST_F(OrderShotTest, DetailOfAPickUpOrder) {
    app.server().script("order/detail", ScriptedAnswer::withEnvelope(
                                            0, orderDetail({{"deliver_type", 1}, {"user_messge", nullptr}})));
    auto page = std::make_shared<OrderDetailViewController>();
    page->setOrder_no("2026121400017");
    shell->pushViewController(page, false);
    settle();
    shot("order-detail-pickup.png");
}

}  // namespace
}  // namespace qb
