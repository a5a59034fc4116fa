#include "client/cart/OrderInfoCell.h"

#include <string>

#include "client/cart/OrderFormLook.h"
#include "client/data/Money.h"

namespace qb {

namespace {

constexpr double kLineHeight = 23;
constexpr double kFirstLine = 10;
constexpr double kValueWidth = 150;
// Above this many cents of goods the server's tip (free delivery) stands in the fee line.
constexpr long long kFreeDeliveryCents = 20000;

const char* const kCaptions[OrderInfoCell::kLineCount] = {"商品金额：", "配送金额：", "优惠金额：",
                                                          "应付金额：", "商品总数："};

CheckedInteger piecesIn(const std::vector<OrderConfirmation::Line>& lines) {
    CheckedInteger pieces = 0;
    for (const auto& line : lines) pieces += line.count;
    return pieces;
}

std::string feeText(const OrderAmounts& amounts, const ShownText& tips) {
    if (amounts.goods.orZero() > kFreeDeliveryCents && tips.isNonEmptyText()) return tips.text;
    return amounts.pickUp ? "-￥0.00元" : "￥" + Money::yuan(amounts.fee.orZero()) + "元";
}

// The discount is taken off the payable amount, so it is drawn with a minus; a negative one (as a
// server may send a coupon's amount) is added to it, and drawn with a plus rather than two minuses.
std::string discountText(long long cents) {
    auto yuan = Money::yuan(cents);
    if (cents < 0) return "+￥" + yuan.substr(1) + "元";
    return "-￥" + yuan + "元";
}

}  // namespace

OrderInfoCell::OrderInfoCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    // Five lines under the top margin, with a little room below the last.
    panel_ = OrderFormLook::panel(kFirstLine + kLineCount * kLineHeight + 3);
    contentView()->addSubview(panel_);
    double width = panel_->bounds().width();
    for (std::size_t i = 0; i < kLineCount; ++i) {
        double y = kFirstLine + kLineHeight * double(i);
        panel_->addSubview(
            OrderFormLook::label(kCaptions[i], {OrderFormLook::kLeft, y, 120, kLineHeight}, "777777", 16));
        auto value =
            OrderFormLook::label("", {width - 10 - kValueWidth, y, kValueWidth, kLineHeight}, "333333", 16);
        value->setTextAlignment(kit::TextAlignment::Right);
        panel_->addSubview(value);
        values_[i] = std::move(value);
    }
    value(Line::Discount).setTextColor(kit::Color::rgb255(255, 49, 70));
}

void OrderInfoCell::loadData(const OrderAmounts& amounts, const OrderConfirmation& answer) {
    value(Line::Goods).setText(Money::yuan(amounts.goods.orZero()) + "元");
    value(Line::Fee).setText(feeText(amounts, answer.tips));
    value(Line::Discount).setText(discountText(amounts.allDiscounts()));
    value(Line::Payable).setText("￥" + Money::yuan(amounts.payable()) + "元");
    auto pieces = piecesIn(answer.goods_list) + piecesIn(answer.gift_goods);
    value(Line::Count).setText("共" + std::to_string(pieces.orZero()) + "件");
}

}  // namespace qb
