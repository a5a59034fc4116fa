/*
 * Builds the footer of the order detail table: three count rows, four fee rows and an optional
 * rating. The constructor creates every subview with an empty frame. setLayoutWithModel fills in
 * the texts, and then uiLayoutWithModel places everything from top to bottom and sets the footer's
 * own height. The rating part is shown only when the order's score is non-zero.
 */
#include "client/orders/OrderDetailTableFooterView.h"

#include <string>

#include "client/data/ServerValue.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kLeft = 15;
constexpr double kCaptionWidth = 100;
constexpr double kSpacing = 10;
constexpr double kLineWidth = 0.5;
constexpr double kScoreWidth = 150;
constexpr double kScoreHeight = 20;

kit::Font textFont() {
    return kit::Font::systemFont(14);
}

kit::Color lineColor() {
    return kit::Color::rgb255(200, 199, 204);
}

kit::Color spacingColor() {
    return kit::Color::rgb255(237, 237, 237);
}

std::string pieces(long long count) {
    return std::to_string(count) + "件";
}

}  // namespace

OrderDetailTableFooterView::OrderDetailTableFooterView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), 0)) {
    setBackgroundColor(kit::Color::whiteColor());
    line_ = addLine(lineColor());
    goodsCount_ = addLabel("商品数量:");
    giftCount_ = addLabel("赠品数量:");
    totalCount_ = addLabel("合计数量");
    topLine_ = addLine(lineColor());
    goodsFee_ = addLabel("商品金额");
    postFee_ = addLabel("配送金额");
    discountFee_ = addLabel("优惠金额");
    paidFee_ = addLabel("实付金额");
    // Each value label is created in the same way and aligned right, opposite its caption.
    for (auto* value : {&goodsCountLabel_, &giftCountLabel_, &totalCountLabel_, &goodsFeeLabel_,
                        &postFeeLabel_, &discountFeeLabel_, &paidFeeLabel_}) {
        *value = addLabel("");
        (*value)->setTextAlignment(kit::TextAlignment::Right);
    }
    discountFeeLabel_->setTextColor(kit::Color::rgb255(192, 6, 24));
    spacingView1_ = addLine(spacingColor());
    scoreLabel_ = addLabel("我的评价");
    scoreView_ = std::make_shared<ShopScoreView>(kit::Rect());
    addSubview(scoreView_);
    spacingView2_ = addLine(spacingColor());
}

std::shared_ptr<kit::Label> OrderDetailTableFooterView::addLabel(const char* text) {
    auto label = std::make_shared<kit::Label>(kit::Rect());
    label->setFont(textFont());
    label->setTextColor(kit::Color::black());
    label->setText(text);
    addSubview(label);
    return label;
}

std::shared_ptr<kit::View> OrderDetailTableFooterView::addLine(const kit::Color& color) {
    auto line = std::make_shared<kit::View>(kit::Rect());
    line->setBackgroundColor(color);
    addSubview(line);
    return line;
}

OrderDetailTableFooterView::Counts OrderDetailTableFooterView::countsOf(const OrderListModel& order) {
    CheckedInteger goods, gifts;
    for (const auto& line : order.goods_list) {
        // Type 1 lines count as goods, and the count of their attached gift counts as gifts. Type
        // 0 lines count entirely as gifts, and other types are ignored. For example, a type 1 line
        // of 2 with a gift of 1, plus a type 0 line of 3, gives goods 2, gifts 4 and all 6.
        auto count = line->count.value;
        if (line->type == 1) {
            goods += count;
            if (line->gift) gifts += line->gift->count.value;
        } else if (line->type == 0) {
            gifts += count;
        }
    }
    // The total is added from the checked sums before orZero is applied, not from the two returned
    // numbers.
    return {goods.orZero(), gifts.orZero(), (goods + gifts).orZero()};
}

void OrderDetailTableFooterView::setLayoutWithModel(const OrderListModel& order) {
    // The amounts are shown as the server strings after the currency sign, and the discount gets a
    // minus sign in front.
    postFeeLabel_->setText("￥" + order.post_fee);
    discountFeeLabel_->setText("-￥" + order.discount);
    paidFeeLabel_->setText("￥" + order.total_amount);
    goodsFeeLabel_->setText("￥" + order.goods_amount);
    auto counts = countsOf(order);
    goodsCountLabel_->setText(pieces(counts.goods));
    giftCountLabel_->setText(pieces(counts.gifts));
    totalCountLabel_->setText(pieces(counts.all));
    // Layout runs after the texts are set, because it measures a caption label.
    uiLayoutWithModel(order);
}

double OrderDetailTableFooterView::placeRow(kit::Label& caption, kit::Label& value, double end, double pad,
                                            double lineHeight) {
    double y = end + pad;
    caption.setFrame({kLeft, y, kCaptionWidth, lineHeight});
    value.setFrame({kLeft + kCaptionWidth, y, width(*this) - kLeft - kCaptionWidth - kLeft, lineHeight});
    return y + lineHeight;
}

// Captions sit in the middle of 44-point rows: `pad` above and below each.
void OrderDetailTableFooterView::uiLayoutWithModel(const OrderListModel& order) {
    double w = width(*this);
    // Every row uses the height of one fitted caption, and the padding centres that height in a
    // row.
    double lineHeight = postFee_->sizeThatFits({kCaptionWidth, kRowHeight}).height;
    double pad = (kRowHeight - lineHeight) / 2;
    line_->setFrame({kLeft, 0, w - kLeft, kLineWidth});
    double end = 0;
    end = placeRow(*goodsCount_, *goodsCountLabel_, end, pad, lineHeight);
    // Passing end plus pad, with placeRow adding pad again, keeps rows 44 points apart. With a
    // 17-point line, pad is 13.5: row one sits at 13.5 and row two at 57.5.
    end = placeRow(*giftCount_, *giftCountLabel_, end + pad, pad, lineHeight);
    end = placeRow(*totalCount_, *totalCountLabel_, end + pad, pad, lineHeight);
    // The line sits on the boundary after the three count rows, at 132 in the example above.
    topLine_->setFrame({kLeft, end + pad, w - kLeft, kLineWidth});
    end = placeRow(*goodsFee_, *goodsFeeLabel_, end + pad, pad, lineHeight);
    end = placeRow(*postFee_, *postFeeLabel_, end + pad, pad, lineHeight);
    end = placeRow(*discountFee_, *discountFeeLabel_, end + pad, pad, lineHeight);
    end = placeRow(*paidFee_, *paidFeeLabel_, end + pad, pad, lineHeight);

    // A score that reads as zero hides the spacer, the caption and the stars.
    bool rated = ServerValue::decimal(order.score) != 0;
    for (const auto& part :
         std::initializer_list<kit::View*>{spacingView1_.get(), scoreLabel_.get(), scoreView_.get()})
        part->setHidden(!rated);
    if (rated) {
        spacingView1_->setFrame({0, end + pad, w, kSpacing});
        auto fitted = scoreLabel_->sizeThatFits({w, kRowHeight});
        scoreLabel_->setFrame({kLeft, bottom(*spacingView1_) + pad, fitted.width, fitted.height});
        scoreView_->setFrame({kLeft, bottom(*scoreLabel_) + pad, kScoreWidth, kScoreHeight});
        scoreView_->setScore(order.score);
        end = bottom(*scoreView_);
    }
    // Without a rating, the seven rows end at 308, so the spacer takes 308 to 318 and the footer
    // is 318 high.
    spacingView2_->setFrame({0, end + pad, w, kSpacing});
    setHeight(*this, bottom(*spacingView2_));
}

}  // namespace qb
