/*
 * Draws one order of the list as a white card. The card has a shop header with the state text, a
 * strip of goods pictures, four lines of counts and amount, and action buttons chosen by the order
 * status. The constructor builds every view once. `setLayoutWithModel` stores the handlers, fills
 * the texts and pictures, lays out, then shows the buttons for the status. Cancel, confirm-receipt
 * and delete run their handler only after a confirm alert; comment and pay run theirs directly.
 */
#include "client/orders/OrderTableViewCell.h"

#include <algorithm>

#include "client/core/Tools.h"
#include "client/data/ServerValue.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "client/ui/SmallScreen.h"
#include "kit/base/Format.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kCardTop = 10;
constexpr double kHeaderHeight = 50;
constexpr double kStripHeight = 90;
constexpr double kPicture = 60;
constexpr double kPictureTop = 15;
constexpr double kSide = 15;
constexpr double kIconSize = 20;
constexpr double kNameGap = 20;  // the shop name ends at least this far before the state text
constexpr double kArrowWidth = 8, kArrowHeight = 14;
constexpr double kCountsWidth = 150;
constexpr double kButtonWidth = 80, kButtonHeight = 30, kPayButtonWidth = 60;
constexpr double kButtonBottom = 10;
constexpr double kLine = 0.5;

const kit::Color kOrderCellGrey = kit::Color::rgb255(237, 237, 237);

std::shared_ptr<kit::View> line() {
    auto made = std::make_shared<kit::View>();
    made->setBackgroundColor(kOrderCellGrey);
    return made;
}

}  // namespace

OrderTableViewCell::OrderTableViewCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier),
      maxGoodsImageCount_(isPlusScreen() ? 5 : 4) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kOrderCellGrey);
    bgView_ = std::make_shared<kit::View>();
    bgView_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(bgView_);

    shopAvatar_ = std::make_shared<kit::ImageView>(packageImage("order_shop"));
    shopNameLabel_ = plainLabel(15, kit::Color::black());
    arrowImage_ = std::make_shared<kit::ImageView>(packageImage("order_arrow"));
    orderStatusLabel_ = plainLabel(15, kit::Color::rgb255(192, 33, 41));
    orderStatusLabel_->setTextAlignment(kit::TextAlignment::Right);
    for (const auto& view :
         std::vector<std::shared_ptr<kit::View>>{shopAvatar_, shopNameLabel_, arrowImage_, orderStatusLabel_})
        bgView_->addSubview(view);

    goodsBgView_ = std::make_shared<kit::View>();
    topLine_ = line();
    bottomLine_ = line();
    bgView_->addSubview(goodsBgView_);
    goodsBgView_->addSubview(topLine_);
    goodsBgView_->addSubview(bottomLine_);
    for (int i = 0; i < maxGoodsImageCount_ - 1; ++i) {
        auto picture = std::make_shared<kit::ImageView>();
        setCornerRadius(*picture, 4);
        picture->setContentMode(kit::ContentMode::ScaleAspectFit);
        picture->setHidden(true);
        goodsBgView_->addSubview(picture);
        imageViews_.push_back(std::move(picture));
    }
    moreGoodsImage_ = std::make_shared<kit::ImageView>(packageImage("order_more"));
    moreGoodsImage_->setContentMode(kit::ContentMode::Center);
    goodsBgView_->addSubview(moreGoodsImage_);

    // Pointers to the members let one loop create and add all four labels.
    for (auto* count : {&goodsCountLabel_, &giftCountLabel_, &allCountLabel_, &goodsPriceLabel_}) {
        *count = plainLabel(14, kit::Color::rgb255(80, 80, 80));
        bgView_->addSubview(*count);
    }

    cancelButton_ = makeButton("取消订单", kit::Color::whiteColor(), kit::Color::rgb255(49, 160, 86), 4);
    cancelButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        // The alert receives the handler stored at the moment of the tap, as set by the latest
        // `setLayoutWithModel`.
        showAlert("您确定要取消订单吗?", cancelBlock_, kCancelTag);
    });
    doneButton_ = makeButton("确认收货", kit::Color::whiteColor(), kit::Color::rgb255(190, 34, 41), 4);
    doneButton_->addTarget(kit::ControlEvent::TouchUpInside,
                           [this](kit::Control&) { showAlert("您要确定收货吗?", doneBlock_, kDoneTag); });
    deleteButton_ = makeButton("  删除", kit::Color::gray(), std::nullopt, 0);
    deleteButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        showAlert("您确定删除该订单吗?", deleteBlock_, kDeleteTag);
    });
    commentButton_ = makeButton("   去评价", kit::Color::gray(), std::nullopt, 0);
    commentButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (commendBlock_) commendBlock_();
    });
    payButton_ = makeButton(" 去支付 ", kit::Color::whiteColor(), colorWithHexString("#ffb642"), 5);
    payButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (paybackBlock_) paybackBlock_();
    });
}

// Each button starts hidden inside the card; `showButtonsOfState` decides which to show. Without a
// background colour, the button keeps the default one.
std::shared_ptr<kit::Button> OrderTableViewCell::makeButton(const std::string& title,
                                                            const kit::Color& titleColor,
                                                            std::optional<kit::Color> background,
                                                            double cornerRadius) {
    auto button = std::make_shared<kit::Button>(kit::ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->setTitleFont(kit::Font::systemFont(14));
    if (background) button->setBackgroundColor(*background);
    setCornerRadius(*button, cornerRadius);
    button->setExclusiveTouch(true);
    button->setHidden(true);
    bgView_->addSubview(button);
    return button;
}

void OrderTableViewCell::setLayoutWithModel(const OrderListModel& model, Handler cancelOrder,
                                            Handler doneOrder, Handler deleteOrder, Handler toComments,
                                            Handler toPay) {
    cancelBlock_ = std::move(cancelOrder);
    doneBlock_ = std::move(doneOrder);
    deleteBlock_ = std::move(deleteOrder);
    commendBlock_ = std::move(toComments);
    paybackBlock_ = std::move(toPay);
    // Counts that are summed: one too large to hold, or a sum beyond the range, shows as 0.
    auto goods = model.goods_num;
    auto gifts = model.gift_num;
    goodsCountLabel_->setText(kit::format("商品数量:%lld件", goods.orZero()));
    giftCountLabel_->setText(kit::format("赠品数量:%lld件", gifts.orZero()));
    allCountLabel_->setText(kit::format("合计数量:%lld件", (goods + gifts).orZero()));
    shopNameLabel_->setText(model.shop_name);
    orderStatusLabel_->setText(model.order_status_description);
    // The amount text is shown exactly as the server gave it.
    goodsPriceLabel_->setText("订单金额:" + model.total_amount + "元");
    layoutImageWithGoods(model.goods_list);
    // Layout runs after the texts are set, because the widths of the status and shop-name labels
    // come from `sizeThatFits` on their text.
    uiLayout();
    showButtonsOfState(model);
}

void OrderTableViewCell::showButtonsOfState(const OrderListModel& model) {
    int status = model.order_status.value_or(0);
    // A score that reads as integer 0 counts as not yet rated.
    bool unrated = ServerValue::integer(model.score) == 0;
    // By status: 1 shows cancel; 9 shows cancel and pay; 5 shows confirm; 6 shows delete; 8 shows
    // delete and, if unrated, comment. Any other value shows none.
    cancelButton_->setHidden(status != 1 && status != 9);
    doneButton_->setHidden(status != 5);
    deleteButton_->setHidden(status != 6 && status != 8);
    commentButton_->setHidden(!(status == 8 && unrated));
    payButton_->setHidden(status != 9);
}

void OrderTableViewCell::layoutImageWithGoods(const OrderListModel::GoodsList& goods) {
    std::size_t slots = imageViews_.size();
    // With 3 picture views, 2 goods fill 2 of them, and 7 goods fill all 3.
    std::size_t shown = std::min(goods.size(), slots);
    for (std::size_t j = 0; j < slots; ++j) {
        imageViews_[j]->setHidden(j >= shown);
        if (j < shown)
            kit::RemoteImage::setImage(imageViews_[j], goods[j]->goods_pic, packageImage("默认图片"));
    }
    // With a maximum of 4, four or more goods show 3 pictures plus the "more" image.
    moreGoodsImage_->setHidden(goods.size() < std::size_t(maxGoodsImageCount_));
}

void OrderTableViewCell::uiLayout() {
    double w = width(*contentView());
    if (w <= 0) w = kit::Screen::main().bounds().width();
    // The card starts 10 points down, leaving a grey gap above each card.
    double cardHeight = kRowHeight - kCardTop;
    bgView_->setFrame({0, kCardTop, w, cardHeight});

    shopAvatar_->setFrame({kSide, (kHeaderHeight - kIconSize) / 2, kIconSize, kIconSize});
    kit::Size status = orderStatusLabel_->sizeThatFits({w, kHeaderHeight});
    // The state text is right-aligned, ending 15 points from the right edge.
    orderStatusLabel_->setFrame({w - kSide - status.width, 0, status.width, kHeaderHeight});
    double nameX = right(*shopAvatar_) + 10;
    kit::Size name = shopNameLabel_->sizeThatFits({w, kHeaderHeight});
    // The name is no wider than its text, stops 20 points plus the arrow's width before the state
    // text, and is never negative. With w = 375, nameX = 45 and a 60-wide state at x 300, the
    // limit is 300 - 20 - 8 - 45 = 227.
    double nameWidth =
        std::max(0.0, std::min(name.width, x(*orderStatusLabel_) - kNameGap - kArrowWidth - nameX));
    shopNameLabel_->setFrame({nameX, 0, nameWidth, kHeaderHeight});
    arrowImage_->setFrame(
        {right(*shopNameLabel_) + 4, (kHeaderHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight});

    goodsBgView_->setFrame({0, kHeaderHeight, w, kStripHeight});
    topLine_->setFrame({0, 0, w, kLine});
    bottomLine_->setFrame({0, kStripHeight - kLine, w, kLine});
    int m = maxGoodsImageCount_;
    // The gaps are equal. With w = 375 and m = 4, gap = (375 - 240) / 5 = 27, so pictures sit at x
    // 27, 114 and 201, and the "more" image at 288, in the fourth slot.
    double gap = (w - kPicture * m) / (m + 1);
    for (std::size_t j = 0; j < imageViews_.size(); ++j)
        imageViews_[j]->setFrame({gap + double(j) * (kPicture + gap), kPictureTop, kPicture, kPicture});
    moreGoodsImage_->setFrame({w - kPicture - gap, (kStripHeight - kPicture) / 2, kPicture, kPicture});

    double countsTop = kHeaderHeight + kStripHeight;
    // The four text lines share the card's height below the header and strip equally.
    double lineHeight = (cardHeight - countsTop) / 4;
    double top = countsTop;
    for (const auto& count : {goodsCountLabel_, giftCountLabel_, allCountLabel_, goodsPriceLabel_}) {
        count->setFrame({kSide, top, kCountsWidth, lineHeight});
        top += lineHeight;
    }

    // The first button sits 15 points from the card's right edge and 10 points above its bottom.
    kit::Rect first{w - kSide - kButtonWidth, cardHeight - kButtonBottom - kButtonHeight, kButtonWidth,
                    kButtonHeight};
    // Cancel, confirm and delete share one frame; no status shows two of them at once.
    for (const auto& button : {cancelButton_, doneButton_, deleteButton_}) button->setFrame(first);
    // The comment and pay buttons sit one button width further left. Comment shows only for status
    // 8 and pay only for 9, so they never meet.
    commentButton_->setFrame(first.offsetBy(-kButtonWidth, 0));
    payButton_->setFrame({first.minX() - kButtonWidth, first.minY(), kPayButtonWidth, kButtonHeight});
}

void OrderTableViewCell::showAlert(const std::string& message, const Handler& onConfirm, int tag) {
    Tools::confirmAlert(
        kAlertTitle, message,
        [weak = weakAs<OrderTableViewCell>(), onConfirm] {
            // A cell that is gone, or a handler that is unset, makes the confirmation do nothing.
            if (!weak.expired() && onConfirm) onConfirm();
        },
        tag);
}

}  // namespace qb
