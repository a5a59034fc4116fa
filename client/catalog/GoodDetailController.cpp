/*
 * Shows one item's web page above a cart bar that this page draws itself. On load, updateData asks
 * for the whole shop cart's count and total, and requestData asks for this item's count and cart
 * line; both answers arrive later and are dropped once the page is gone. The bar's labels hold the
 * figures, and plus, minus and changeCart read them back and write them again. Plus and minus also
 * need good_, and minus needs the cartId_ that an earlier answer stored.
 */
#include "client/catalog/GoodDetailController.h"

#include <nlohmann/json.hpp>

#include "client/catalog/CartCount.h"
#include "client/catalog/CatalogCalls.h"
#include "client/core/CartPage.h"
#include "client/core/ShowHUD.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/ServerValue.h"
#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"
#include "kit/base/Utf16.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(GoodDetailController)

namespace {

constexpr double kCartSide = 70;
constexpr double kBadgeSide = 20;
constexpr double kLoadBarTop = 64;

// The shown count is read back from the label's text rather than from a stored number.
CheckedInteger shownCount(const kit::Label& label) {
    return ServerValue::checkedInteger(label.text());
}

float shownTotal(const kit::Label& label) {
    // Starts at index 1 to skip the leading "￥" that showTotal writes, so "￥12.50" is read from
    // "12.50".
    return ServerValue::singleDecimal(
        kit::Utf16::substring(label.text(), 1, kit::Utf16::length(label.text())));
}

}  // namespace

void GoodDetailController::viewDidLoad() {
    BaseWebViewController::viewDidLoad();
    // Both calls need setGood to have run before the page loads; without an item, each returns at
    // once.
    updateData();
    requestData();
}

void GoodDetailController::createView() {
    BaseWebViewController::createView();
    setTitle("");
    auto web = webView()->frame();
    // The web view loses the bar's 60 points of height, so the bar does not cover its content.
    webView()->setFrame({web.x(), web.y(), web.width(), web.height() - kBarHeight});
    createCartBar();
    createCartButton();
    auto& bar = *progressView();
    bar.setFrame({0, kLoadBarTop, kit::Screen::main().bounds().width(), 2});
    bar.setProgressTintColor(colorWithHexString("39AC69"));
}

void GoodDetailController::createCartBar() {
    auto screen = kit::Screen::main().bounds();
    auto bar =
        std::make_shared<kit::View>(kit::Rect(0, screen.height() - kBarHeight, screen.width(), kBarHeight));
    bar->setBackgroundColor(kit::Color::black());
    view()->addSubview(bar);

    // The bar's row is minus at x 0 (60 wide), the count from 65 to 95, and plus at 100.
    minusButton_ = makeCountButton(0, "减-good", 0);
    bar->addSubview(minusButton_);
    countLabel_ = std::make_shared<kit::Label>(kit::Rect(65, 15, 30, 30));
    countLabel_->setBackgroundColor(kit::Color::whiteColor());
    setCornerRadius(*countLabel_, 5);
    countLabel_->setTextAlignment(kit::TextAlignment::Center);
    countLabel_->setText("0");
    bar->addSubview(countLabel_);
    plusButton_ = makeCountButton(100, "加-good", kPlusTag);
    bar->addSubview(plusButton_);

    priceLabel_ = std::make_shared<kit::Label>(kit::Rect(0, 0, 100, kBarHeight));
    priceLabel_->setTextColor(kit::Color::whiteColor());
    priceLabel_->setTextAlignment(kit::TextAlignment::Center);
    priceLabel_->setText("￥0.00");
    // The total is centred 30 points right of the bar's middle: 217.5 on a 375-point-wide screen.
    setCenter(*priceLabel_, {bar->bounds().width() / 2 + 30, kBarHeight / 2});
    bar->addSubview(priceLabel_);
}

std::shared_ptr<kit::Button> GoodDetailController::makeCountButton(double x, const char* image, int tag) {
    auto button = std::make_shared<kit::Button>(kit::Rect(x, 0, kBarHeight, kBarHeight));
    button->setImage(packageImage(image));
    button->setTag(tag);
    button->setAccessibilityLabel(tag == kPlusTag ? "加" : "减");
    // The button holds the page weakly, so it does not keep the page alive.
    kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                   [weak = weakAs<GoodDetailController>()](kit::Button& sender) {
                       if (auto page = weak.lock()) page->buttenEvent(sender);
                   });
    return button;
}

void GoodDetailController::createCartButton() {
    auto screen = kit::Screen::main().bounds();
    // The round button is 70 points, 80 in from the right and bottom, which leaves a 10-point
    // margin.
    bu_ = std::make_shared<kit::Button>(
        kit::Rect(screen.width() - 80, screen.height() - 80, kCartSide, kCartSide));
    setCornerRadius(*bu_, kCartSide / 2);
    bu_->setBackgroundColor(kit::Color::white(1, 0.9));
    bu_->setImage(packageImage("cart"));
    bu_->setAccessibilityLabel("购物车");
    bu_->addTarget(kit::ControlEvent::TouchUpInside, [weak = weakAs<GoodDetailController>()](kit::Control&) {
        if (auto page = weak.lock()) page->toShopCar();
    });
    view()->addSubview(bu_);

    carCountLabel_ = std::make_shared<kit::Label>(kit::Rect(0, 0, kBadgeSide, kBadgeSide));
    setCornerRadius(*carCountLabel_, kBadgeSide / 2);
    carCountLabel_->setBackgroundColor(kit::Color::red());
    carCountLabel_->setTextColor(kit::Color::whiteColor());
    carCountLabel_->setFont(fontWithSizeAdaptation(12));
    carCountLabel_->setTextAlignment(kit::TextAlignment::Center);
    carCountLabel_->setHidden(true);
    // The badge's centre sits in the button's upper-right quarter. For a button at x 295 on a
    // 375-wide screen, the x is 365 − 17.5 + 5 = 352.5.
    setCenter(*carCountLabel_, {right(*bu_) - width(*bu_) / 4 + 5, top(*bu_) + height(*bu_) / 4 - 5});
    view()->addSubview(carCountLabel_);
}

void GoodDetailController::back() {
    popViewControllerIsShowTabBar(false);
}

CartItem GoodDetailController::item() const {
    return {.shop_id = good_->shop_id, .goods_id = good_->goods_id};
}

void GoodDetailController::updateData() {
    if (!good_) return;
    // With only the shop id, the answer covers the whole shop cart: the badge count and the total.
    NetWork::call(calls::kCartCount, {.shop_id = good_->shop_id},
                  [weak = weakAs<GoodDetailController>()](const CallResult<ObjectAnswer<CartCount>>& result) {
                      auto page = weak.lock();
                      if (!page || !result.answer() || !result.answer()->record) return;
                      const auto& cart = *result.answer()->record;
                      page->showCartCount(cart.num.integer);
                      page->showTotal(cart.price);
                  });
}

void GoodDetailController::requestData() {
    if (!good_) return;
    // With the shop and goods ids, the answer covers this item: its count, and the cart line that
    // minus later edits.
    NetWork::call(calls::kCartCount, item(),
                  [weak = weakAs<GoodDetailController>()](const CallResult<ObjectAnswer<CartCount>>& result) {
                      auto page = weak.lock();
                      if (!page || !result.answer() || !result.answer()->record) return;
                      const auto& item = *result.answer()->record;
                      page->showItemCount(item.num.count);
                      page->cartId_ = item.cart_id;
                  });
}

void GoodDetailController::buttenEvent(kit::Button& button) {
    if (!good_) return;
    if (button.tag() == kPlusTag)
        plus();
    else
        minus();
}

void GoodDetailController::plus() {
    if (good_->goods_stockout == 1) {
        ShowHUD::showOnlyCustomInfoWithString(kStockOutText, nullptr, 2.0, ShowHUD::shellHostView());
        return;
    }
    // The item's own count goes up at once; the cart's badge and total follow the server's answer.
    showItemCount(shownCount(*countLabel_) + 1);
    // The badge and total move only when the server's answer arrives, and cartId_ is taken from
    // that answer for later minus presses.
    NetWork::call(calls::kCartAdd, item(),
                  [weak = weakAs<GoodDetailController>()](const CallResult<CartCount>& result) {
                      auto page = weak.lock();
                      if (!page || !result.answer()) return;
                      page->cartId_ = result.answer()->cart_id;
                      page->changeCart(1);
                  });
}

// The bar moves at once and quietly tells the server, without waiting for it.
void GoodDetailController::minus() {
    // A count of zero or below does nothing. From 3, the line is edited to "2"; from 1, the cart
    // line is deleted.
    long long count = shownCount(*countLabel_).orZero();
    if (count <= 0) return;
    showItemCount(count - 1);
    changeCart(-1);
    if (count >= 2)
        NetWork::call(calls::kCartEditQuietly, {.cart_id = cartId_, .count = std::to_string(count - 1)});
    else
        NetWork::call(calls::kCartDeleteQuietly, {.cart_id = cartId_});
}

void GoodDetailController::showItemCount(CheckedInteger count) {
    countLabel_->setText(kit::format("%lld", count.orZero()));
}

void GoodDetailController::changeCart(long long by) {
    // With by = 1, a badge of "3" becomes 4 and a total of "￥12.50" gains one cartPrice of the
    // item.
    showCartCount((shownCount(*carCountLabel_) + by).orZero());
    showTotal(shownTotal(*priceLabel_) + float(by) * good_->cartPrice);

    // The delegate gets the labels' new texts, not the numbers.
    if (auto listener = delegate()) listener->didSelelCount(carCountLabel_->text(), priceLabel_->text());
}

void GoodDetailController::showCartCount(long long count) {
    carCountLabel_->setText(kit::format("%lld", count));
    // A zero count hides the badge.
    carCountLabel_->setHidden(count == 0);
}

void GoodDetailController::showTotal(float total) {
    priceLabel_->setText(kit::format("￥%.2f", double(total)));
}

void GoodDetailController::toShopCar() {
    if (auto* stack = navigationController()) stack->pushViewController(makePushedCartPage(), true);
}

void GoodDetailController::webViewDidFinishLoad(kit::WebView& webView) {
    BaseWebViewController::webViewDidFinishLoad(webView);
    // The page title stays empty from createView until the page's own document.title arrives as a
    // string.
    webView.evaluate("document.title", [weak = weakAs<GoodDetailController>()](const nlohmann::json& result,
                                                                               const std::string&) {
        if (auto page = weak.lock(); page && result.is_string()) page->setTitle(result.get<std::string>());
    });
}

}  // namespace qb
