#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/OrderListModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// One order of the order list on a white card: shop and state, pictures of the first goods lines
// with a "more" mark, the counts and amount, and the buttons of the order's state. Cancel, confirm
// receipt and delete ask first; rate and pay act at once. Every button ends in a handler the list
// gave; an alert calls the handler of the order it was opened for, even when the row has been
// filled with another order since.
class OrderTableViewCell : public kit::TableViewCell {
public:
    using Handler = std::function<void()>;

    static constexpr const char* kReuseIdentifier = "orderCell";
    static constexpr double kRowHeight = 240;
    static constexpr const char* kAlertTitle = "温馨提示";
    // The tags of the delete, cancel and receipt questions.
    static constexpr int kDeleteTag = 77;
    static constexpr int kCancelTag = 88;
    static constexpr int kDoneTag = 99;

    explicit OrderTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void setLayoutWithModel(const OrderListModel& model, Handler cancelOrder, Handler doneOrder,
                            Handler deleteOrder, Handler toComments, Handler toPay);
    void layoutImageWithGoods(const OrderListModel::GoodsList& goods);
    void uiLayout();

    int maxGoodsImageCount() const { return maxGoodsImageCount_; }
    const std::shared_ptr<kit::Label>& orderStatusLabel() const { return orderStatusLabel_; }
    const std::vector<std::shared_ptr<kit::ImageView>>& imageViews() const { return imageViews_; }
    const std::shared_ptr<kit::ImageView>& moreGoodsImage() const { return moreGoodsImage_; }

private:
    std::shared_ptr<kit::Button> makeButton(const std::string& title, const kit::Color& titleColor,
                                            std::optional<kit::Color> background, double cornerRadius);
    // "确定" runs `onConfirm`, the handler of the order shown when the alert opened, while the row lives.
    void showAlert(const std::string& message, const Handler& onConfirm, int tag);
    void showButtonsOfState(const OrderListModel& model);

    int maxGoodsImageCount_;
    std::shared_ptr<kit::View> bgView_, goodsBgView_, topLine_, bottomLine_;
    std::shared_ptr<kit::ImageView> shopAvatar_, arrowImage_, moreGoodsImage_;
    std::shared_ptr<kit::Label> shopNameLabel_, orderStatusLabel_;
    std::vector<std::shared_ptr<kit::ImageView>> imageViews_;
    std::shared_ptr<kit::Label> goodsCountLabel_, giftCountLabel_, allCountLabel_, goodsPriceLabel_;
    std::shared_ptr<kit::Button> cancelButton_, doneButton_, deleteButton_, commentButton_, payButton_;
    Handler cancelBlock_, doneBlock_, deleteBlock_, commendBlock_, paybackBlock_;
};

}  // namespace qb
