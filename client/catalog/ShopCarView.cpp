/*
 * Builds the cart bar from a dark strip, the round cart button that rises above it, the badge, two
 * labels and a checkout button. The badge and total are set only from the text given to showCount
 * and showTotal. The texts come either from the server's cart answer in requestDataWithShipId or
 * from addGood, which reads the labels' own texts back and adds one item. Taps reach the page's
 * action through addTarget or addTargetToBar.
 */
#include "client/catalog/ShopCarView.h"

#include "client/catalog/CartCount.h"
#include "client/catalog/CatalogCalls.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/ServerValue.h"
#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/Utf16.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

// The strip starts 20 below the bar's top, so the 70-high button at y 0 stands 20 above it.
constexpr double kStripTop = 20;
constexpr double kButtonSide = 70;
constexpr double kBadgeSide = 20;
constexpr double kCartBarTextGap = 30;

}  // namespace

ShopCarView::ShopCarView() : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)) {
    double w = bounds().width();
    auto strip = std::make_shared<kit::View>(kit::Rect(0, kStripTop, w, kHeight - kStripTop));
    strip->setBackgroundColor(kit::Color::rgb255(40, 40, 40));
    addSubview(strip);

    bu_ = std::make_shared<kit::Button>(kit::Rect(20, 0, kButtonSide, kButtonSide));
    setCornerRadius(*bu_, kButtonSide / 2);
    bu_->setBackgroundColor(kit::Color::white(1, 0.9));
    bu_->setImage(packageImage("cart"));
    bu_->setAccessibilityLabel("购物车");
    addSubview(bu_);

    // textX = 20 + 70 + 30 = 120. The labels sit in the strip, which starts at x 0, so the same x
    // lines them up beside the button.
    double textX = right(*bu_) + kCartBarTextGap;
    priceLabel_ = std::make_shared<kit::Label>(kit::Rect(textX, 0, 150, 50));
    priceLabel_->setTextColor(kit::Color::whiteColor());
    priceLabel_->setFont(fontWithSizeAdaptation(16));
    priceLabel_->setText(kEmptyTotal);
    strip->addSubview(priceLabel_);

    // The tip comes from the shop header once the page has linked one; none is linked yet.
    actLabel_ = std::make_shared<kit::Label>(kit::Rect(textX, 30, 200, 20));
    actLabel_->setFont(fontWithSizeAdaptation(12));
    actLabel_->setTextColor(colorWithHexString("#ffc30c"));
    strip->addSubview(actLabel_);

    countLabel_ = std::make_shared<kit::Label>(kit::Rect(0, 0, kBadgeSide, kBadgeSide));
    setCornerRadius(*countLabel_, kBadgeSide / 2);
    countLabel_->setBackgroundColor(kit::Color::red());
    countLabel_->setTextColor(kit::Color::whiteColor());
    countLabel_->setTextAlignment(kit::TextAlignment::Center);
    countLabel_->setFont(fontWithSizeAdaptation(12));
    countLabel_->setHidden(true);
    // The badge's centre is at (90 - 17.5 + 5, 0 + 17.5 - 5) = (77.5, 12.5), on the button's upper
    // right.
    qb::setCenter(*countLabel_, {right(*bu_) - width(*bu_) / 4 + 5, top(*bu_) + height(*bu_) / 4 - 5});
    addSubview(countLabel_);

    checkoutButton_ = std::make_shared<kit::Button>(kit::Rect(w - 100, 15, 80, 30));
    setCornerRadius(*checkoutButton_, 15);
    checkoutButton_->setTitleFont(fontWithSizeAdaptation(12));
    checkoutButton_->setTitle(kCheckoutTitle);
    checkoutButton_->setBackgroundImage(packageImage("验证码背景"));
    strip->addSubview(checkoutButton_);
}

std::shared_ptr<ShopCarView> ShopCarView::initWithFrame(const kit::Rect&) {
    return std::make_shared<ShopCarView>();
}

ShopCarView::~ShopCarView() {
    kit::log("购物车释放了");
}

void ShopCarView::addTarget(std::function<void()> andAction) {
    // Both buttons' closures share one copy of the action.
    auto action = std::make_shared<std::function<void()>>(std::move(andAction));
    for (auto& button : {bu_, checkoutButton_})
        button->addTarget(kit::ControlEvent::TouchUpInside, [action](kit::Control&) {
            // An empty action makes the taps do nothing.
            if (*action) (*action)();
        });
}

void ShopCarView::addTargetToBar(std::function<void()> andAction) {
    auto action = std::make_shared<std::function<void()>>(std::move(andAction));
    // The bar's tap recognizer and both buttons call the same action.
    addTarget([action] { (*action)(); });
    addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([action](auto&) { (*action)(); }));
}

void ShopCarView::requestDataWithShipId(const std::string& shopId) {
    // Held weakly, so an answer that arrives after the bar is gone is dropped.
    std::weak_ptr<ShopCarView> weak = sharedAs<ShopCarView>();
    NetWork::call(calls::kCartCount, {.shop_id = shopId},
                  [weak](const CallResult<ObjectAnswer<CartCount>>& result) {
                      auto self = weak.lock();
                      // An answer with no record, or no answer at all, leaves the badge and total
                      // as they were.
                      if (!self || !result.answer() || !result.answer()->record) return;
                      const auto& cart = *result.answer()->record;
                      self->showCount(cart.num.text);
                      self->showTotal(cart.price);
                  });
}

void ShopCarView::addGood(const Goods& good) {
    // Counted on from the server's count, whatever its size; one too large to hold shows 0.
    showCount(kit::format("%lld", (ServerValue::checkedInteger(countLabel_->text()) + 1).orZero()));
    // The total after its first character, the yen sign.
    std::string shown =
        kit::Utf16::substring(priceLabel_->text(), 1, kit::Utf16::length(priceLabel_->text()));
    // For example, "￥12.50" loses its first UTF-16 unit and becomes 12.50. Adding a cartPrice of 3
    // then shows "￥15.50".
    showTotal(ServerValue::singleDecimal(shown) + good.cartPrice);
}

void ShopCarView::showCount(const std::string& count) {
    // The badge stays hidden until the first count is shown, whether from the server or from an
    // add.
    countLabel_->setHidden(false);
    countLabel_->setText(count);
}

void ShopCarView::showTotal(float total) {
    // The yen sign written here is the first character that addGood strips off.
    priceLabel_->setText(kit::format("￥%.2f", double(total)));
}

}  // namespace qb
