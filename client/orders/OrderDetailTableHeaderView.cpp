/*
 * Builds the order detail header from three white blocks stacked on a grey page: the order facts,
 * the consignee, and a fixed-height caption for the goods list. setLayoutWithModel fills every
 * label from the order and hides the arrival time and address for pick-up orders. It then calls
 * uiLayout, which places the top block, then the middle block below it, then the bottom block
 * below that, and sizes the view to the bottom block's end. Each block is positioned from the
 * bottom of the one before, so that order is required. Tapping the shop phone label offers to call
 * the number kept by the last setLayoutWithModel.
 */
#include "client/orders/OrderDetailTableHeaderView.h"

#include "client/core/PhoneAlert.h"
#include "client/ui/SetRect.h"
#include "client/ui/StringHeight.h"
#include "kit/base/Utf16.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

constexpr double kHeaderGap = 10;
constexpr double kHeaderLeft = 15;
constexpr double kHeaderLineHeight = 20;
// Rows start at y 10 inside the top block. Seven 20-point rows end at 150, and six end at 130, so
// 160 and 140 each leave a 10-point margin below the last row.
constexpr double kTopWithArrival = 160;
constexpr double kTopWithoutArrival = 140;
constexpr double kValueX = 71;
constexpr double kPhoneLineY = 30;
constexpr double kMiddleMargin = 5;
constexpr double kAddressMaxHeight = 150;
constexpr double kBottomHeight = 44;
// The "电话" and "收货人" captions are spread to the width of this many characters, so both keep the
// same width in front of the values at kValueX.
constexpr int kCaptionLength = 4;

kit::Color pageGrey() {
    return kit::Color::rgb255(237, 237, 237);
}

kit::Font headerTextFont() {
    return kit::Font::systemFont(14);
}

// The block spans the parent's width with zero height; uiLayout gives it its real frame later.
std::shared_ptr<kit::View> whiteBlock(kit::View& parent) {
    auto block = std::make_shared<kit::View>(kit::Rect(0, 0, width(parent), 0));
    block->setBackgroundColor(kit::Color::whiteColor());
    parent.addSubview(block);
    return block;
}

}  // namespace

OrderDetailTableHeaderView::OrderDetailTableHeaderView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), 0)) {
    setBackgroundColor(pageGrey());
    topBGView_ = whiteBlock(*this);
    middleBGView_ = whiteBlock(*this);
    bottomBGView_ = whiteBlock(*this);
    for (auto* label : {&orderNumLabel_, &orderDateLabel_, &arriveDateLabel_, &sendShopLabel_,
                        &sendTypeLabel_, &leaveWordLabel_, &shopPhoneLabel_})
        *label = addLabel(*topBGView_);
    for (auto* label : {&user_, &phone_, &userNameLabel_, &userPhoneLabel_, &userAddressLabel_})
        *label = addLabel(*middleBGView_);
    feeLabel_ = addLabel(*bottomBGView_);
    feeLabel_->setTextColor(kit::Color::rgb255(140, 140, 140));
    // Zero lines lets the address wrap to whatever height sizeThatFits returns in
    // layOutMiddleBlock, at most kAddressMaxHeight.
    userAddressLabel_->setNumberOfLines(0);
    shopPhoneLabel_->setUserInteractionEnabled(true);
    // The recognizer lives in a label of this view: it never outlasts it.
    shopPhoneLabel_->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>([this](auto&) { tapEvent(); }));
}

std::shared_ptr<kit::Label> OrderDetailTableHeaderView::addLabel(kit::View& block) {
    auto label = std::make_shared<kit::Label>(kit::Rect());
    label->setFont(headerTextFont());
    label->setTextColor(kit::Color::black());
    block.addSubview(label);
    return label;
}

void OrderDetailTableHeaderView::setLayoutWithModel(const OrderListModel& order) {
    // Pick-up is detected by matching the delivery type text against kPickUp. Its hidden arrival
    // row and address then shrink the top and middle blocks.
    bool pickUp = order.deliver_type == kPickUp;
    orderNumLabel_->setText("订单编号: " + order.order_no);
    orderDateLabel_->setText("下单时间: " + order.add_time);
    arriveDateLabel_->setText("预计送达: " + order.book_time);
    arriveDateLabel_->setHidden(pickUp);
    sendShopLabel_->setText("配送店铺: " + order.shop_name);
    sendTypeLabel_->setText("配送方式: " + order.deliver_type);
    // An empty message shows kNoRemarks rather than a bare caption.
    leaveWordLabel_->setText(order.user_messge.empty() ? std::string(kNoRemarks)
                                                       : "备注信息: " + order.user_messge);
    // The number is kept apart from the label text so tapEvent dials the bare phone, not the
    // captioned string.
    shopPhone_ = order.shop_phone;
    shopPhoneLabel_->setText("店铺电话: " + order.shop_phone);
    user_->setText("收货人");
    userNameLabel_->setText(": " + order.user_name);
    phone_->setText("电话");
    userPhoneLabel_->setText(": " + order.mobile);
    userAddressLabel_->setText("收货地址: " + order.city + " " + order.district + " " + order.address);
    userAddressLabel_->setHidden(pickUp);
    feeLabel_->setText("购物明细");
    // Layout has to run after the texts and hidden flags are set, because the block heights and
    // the address size depend on them.
    uiLayout();
}

void OrderDetailTableHeaderView::uiLayout() {
    layOutTopBlock();
    layOutMiddleBlock();
    bottomBGView_->setFrame({0, bottom(*middleBGView_) + kHeaderGap, width(*this), kBottomHeight});
    feeLabel_->setFrame({kHeaderLeft, 0, width(*this) - kHeaderLeft, kBottomHeight});
    // The caption text is set again inside conversionCharacterInterval, which also applies the
    // kerning on every layout.
    conversionCharacterInterval(kCaptionLength, "电话", *phone_);
    conversionCharacterInterval(kCaptionLength, "收货人", *user_);
    // The header's height follows its content, so the table gets the right header size once it is
    // attached.
    setHeight(*this, bottom(*bottomBGView_));
}

void OrderDetailTableHeaderView::layOutTopBlock() {
    double w = width(*this);
    topBGView_->setFrame(
        {0, kHeaderGap, w, arriveDateLabel_->isHidden() ? kTopWithoutArrival : kTopWithArrival});
    double y = kHeaderGap;
    for (const auto& line : {orderNumLabel_, orderDateLabel_, arriveDateLabel_, sendShopLabel_,
                             sendTypeLabel_, leaveWordLabel_, shopPhoneLabel_}) {
        // Hidden rows take no space, so the rows after them move up by 20 points.
        if (line->isHidden()) continue;
        line->setFrame({kHeaderLeft, y, w - kHeaderLeft, kHeaderLineHeight});
        y += kHeaderLineHeight;
    }
}

void OrderDetailTableHeaderView::layOutMiddleBlock() {
    double w = width(*this);
    user_->setFrame({kHeaderLeft, kMiddleMargin, 100, kHeaderLineHeight});
    userNameLabel_->setFrame({kValueX, kMiddleMargin, w - kValueX, kHeaderLineHeight});
    phone_->setFrame({kHeaderLeft, kPhoneLineY, 100, kHeaderLineHeight});
    userPhoneLabel_->setFrame({kValueX, kPhoneLineY, w - kValueX, kHeaderLineHeight});
    double end = kPhoneLineY + kHeaderLineHeight;
    if (!userAddressLabel_->isHidden()) {
        // The address may use the full width minus the left inset and at most 150 points of
        // height; the label takes the fitted size.
        auto size = userAddressLabel_->sizeThatFits({w - kHeaderLeft, kAddressMaxHeight});
        userAddressLabel_->setFrame({kHeaderLeft, end + kMiddleMargin, size.width, size.height});
        end = bottom(*userAddressLabel_);
    }
    // Without an address, end is 50, so the middle block is 55 high; with an address, it reaches 5
    // below the address.
    middleBGView_->setFrame({0, bottom(*topBGView_) + kHeaderGap, w, end + kMiddleMargin});
}

void OrderDetailTableHeaderView::conversionCharacterInterval(int length, const std::string& current,
                                                             kit::Label& withLabel) {
    // Characters are counted in UTF-16 units, so "电话" counts 2 and "收货人" counts 3.
    auto characters = double(kit::Utf16::length(current));
    withLabel.setText(current);
    // Fewer than two characters leave no gap to spread the text over, and would also make the
    // divisor below zero.
    if (characters < 2) return;
    double w = widthWithLabelFont("电", withLabel.font());
    // With w as one glyph's width and length 4: "电话" gets 2w of kerning across its single gap, and
    // "收货人" gets w/2 across each of its two gaps, so both span four glyph widths.
    withLabel.setKerning(w * (length - characters) / (characters - 1));
}

void OrderDetailTableHeaderView::tapEvent() {
    // Without a shop number, a tap does nothing.
    if (shopPhone_.empty()) return;
    PhoneAlert::initWithTitle(shopPhone_);
}

}  // namespace qb
