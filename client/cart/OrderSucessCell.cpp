/*
 * Lays out the order-success panel. It holds a done picture with a green headline, four caption
 * and value lines, a dashed rule, and two buttons for the home page and the order. loadData fills
 * the value labels from an order model, colouring the delivery and payment values red. Button taps
 * go to a delegate held weakly, told apart by which button was pressed. Positions come from fixed
 * constants. contentLeft and lineFont shift and shrink the picture and lines on small screens,
 * while the buttons and the rule keep the same 15-point margin on every screen.
 */
#include "client/cart/OrderSucessCell.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/DashLine.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/SmallScreen.h"
#include "client/ui/WxHxD.h"

namespace qb {

namespace {

constexpr const char* kGreen = "39AC69";
constexpr const char* kValueRed = "CB4236";
constexpr double kDonePictureSide = 60;
// The lines sit at 95, 125, 155 and 185; the last ends at 205, above the rule at 222.
constexpr double kFirstLineY = 95;
constexpr double kLineGap = 30;
constexpr double kSucessLineHeight = 20;
constexpr double kCaptionWidth = 80;
constexpr double kDashY = 222;
// The buttons occupy 228 to 268, just under the rule.
constexpr double kButtonY = 228;
constexpr double kButtonHeight = 40;
constexpr double kButtonMargin = 15;

// The small phones move the picture and the lines 15 points left and use 13-point texts.
double contentLeft() {
    return isSmallScreen() ? 25 : 40;
}

kit::Font lineFont() {
    return kit::Font::systemFont(isSmallScreen() ? 13 : 14);
}

}  // namespace

OrderSucessCell::OrderSucessCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    double w = WxHxD::screenWidth();
    panel_ = std::make_shared<kit::View>(kit::Rect(0, 0, w, kPanelHeight));
    panel_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(panel_);

    picture_ =
        std::make_shared<kit::ImageView>(kit::Rect(contentLeft(), 20, kDonePictureSide, kDonePictureSide));
    picture_->setImage(packageImage("order_done"));
    panel_->addSubview(picture_);
    // The headline starts 15 points right of the picture: 40 + 60 + 15 = 115, or 100 on small
    // screens.
    auto headline = std::make_shared<kit::Label>(kit::Rect(right(*picture_) + 15, 35, w / 2, 30));
    headline->setFont(kit::Font::systemFont(18));
    headline->setTextColor(colorWithHexString(kGreen));
    headline->setText(kHeadline);
    panel_->addSubview(headline);

    sendLabel_ = addLine("预计送达：", kFirstLineY);
    payTypeLabel_ = addLine("付款方式：", kFirstLineY + kLineGap);
    accountLabe_ = addLine("应付金额：", kFirstLineY + 2 * kLineGap);
    orderNolabel_ = addLine("订单编号：", kFirstLineY + 3 * kLineGap);
    payTypeLabel_->setTextColor(colorWithHexString(kValueRed));

    auto dash = std::make_shared<kit::View>(kit::Rect(kButtonMargin, kDashY, w - 2 * kButtonMargin, 1));
    dl_DrawDashLineWithLineLength(*dash, 3, 1, colorWithHexString("d8d8d8"));
    panel_->addSubview(dash);

    homeButton_ = addButton(kHomeTitle, kButtonMargin);
    // Both buttons are w/2 − 25 wide: the first runs from 15 to w/2 − 10 and the second from w/2 +
    // 10 to w − 15, leaving a 20-point gap and equal 15-point outer margins.
    seeOrderButton_ = addButton(kSeeOrderTitle, w / 2 + 10);
}

std::shared_ptr<kit::Label> OrderSucessCell::addLine(const char* caption, double y) {
    double left = contentLeft();
    auto title = std::make_shared<kit::Label>(kit::Rect(left, y, kCaptionWidth, kSucessLineHeight));
    title->setFont(lineFont());
    title->setTextColor(colorWithHexString("666666"));
    title->setText(caption);
    panel_->addSubview(title);
    // The value label fills the rest of the line up to the right margin; for example 375 − 40 − 80
    // − 15 = 240 points.
    auto value = std::make_shared<kit::Label>(
        kit::Rect(left + kCaptionWidth, y, WxHxD::screenWidth() - left - kCaptionWidth - kButtonMargin,
                  kSucessLineHeight));
    value->setFont(lineFont());
    value->setTextColor(colorWithHexString("333333"));
    panel_->addSubview(value);
    return value;
}

std::shared_ptr<kit::Button> OrderSucessCell::addButton(const char* title, double x) {
    auto button =
        std::make_shared<kit::Button>(kit::Rect(x, kButtonY, WxHxD::screenWidth() / 2 - 25, kButtonHeight));
    button->setTitle(title);
    button->setTitleColor(colorWithHexString(kGreen));
    button->setTitleFont(kit::Font::systemFont(15));
    setCornerRadius(*button, 5);
    setBorderWidth(*button, 0.5);
    setBorderColor(*button, colorWithHexString("d8d8d8"));
    kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                   [this](kit::Button& sender) { buevent(sender); });
    panel_->addSubview(button);
    return button;
}

void OrderSucessCell::buevent(const kit::Button& button) {
    // Without a live delegate a tap is ignored.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Buttons are told apart by identity: any button other than the home button goes to SeeOrder.
    if (&button == homeButton_.get())
        delegate->toHome();
    else
        delegate->SeeOrder();
}

void OrderSucessCell::loadData(const OrderListModel& order) {
    sendLabel_->setTextColor(colorWithHexString(kValueRed));
    // An empty book_time or order_no leaves the label's current text in place.
    if (!order.book_time.empty()) sendLabel_->setText(order.book_time);
    // Only a pay_type equal to kWalletPayType shows the wallet text; every other value shows cash
    // on delivery.
    payTypeLabel_->setText(order.pay_type == kWalletPayType ? kWalletPayment : kCashOnDelivery);
    // The total is shown as the order carries it, with only the yuan sign put in front.
    accountLabe_->setText("￥" + order.total_amount);
    if (!order.order_no.empty()) orderNolabel_->setText(order.order_no);
}

}  // namespace qb
