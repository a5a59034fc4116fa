#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/cart/CouponsCell.h"
#include "client/cart/CouponsView.h"
#include "client/cart/DatePick.h"
#include "client/cart/OrderConfirmation.h"
#include "client/cart/OrderCouponController.h"
#include "client/cart/OrderForm.h"
#include "client/cart/OrderInfoCell.h"
#include "client/cart/PayAndPeiSongCell.h"
#include "client/cart/PhoneAndNameCell.h"
#include "client/cart/RemarksCell.h"
#include "client/cart/SelectTimeController.h"
#include "client/cart/SelectTimeView.h"
#include "client/cart/ShopCarAddressCell.h"
#include "client/cart/ShopCarModel.h"
#include "client/cart/SubmitOrderView.h"
#include "client/cart/SubmitOrderViewDelegate.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/Alert.h"
#include "kit/ui/TableView.h"

namespace qb {

// "结算订单": the server prices a cart's lines for the current delivery address (api::kOrderConfirm);
// the customer chooses delivery, payment, a remark and a coupon, sees the payable amount and places
// the order (api::kOrderAdd), is offered to keep the shop as a favourite, and reaches the order-success
// page. Without an address id only pick-up is possible, with a name and phone of the customer's own.
// The choices live in one order form, which the choosers and rows change through their callbacks;
// each change, and each answer, prices the order once and draws the rows and the bar from the form.
// When the answer to api::kOrderAdd is lost, nobody knows whether the server placed the order: before
// the page confirms or sends again it asks for the shop's cart, which a placed order has taken the
// lines from, and then tells the customer to find the order in the order list.
class CreateOrderController : public BaseViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate,
                              public SubmitOrderViewDelegate {
public:
    static constexpr const char* kTitle = "结算订单";
    static constexpr const char* kWalletCaption = "支付和配送(支持支付宝支付)";
    static constexpr const char* kCouponCount = "还有%ld张现金券未使用";
    static constexpr const char* kClosed = "超出本店配送时间";
    static constexpr const char* kNoName = "请输入您的姓名";
    static constexpr const char* kNoPhone = "请输入您的电话";
    static constexpr const char* kFavouritePrompt = "建议收藏店铺，方便您下次继续下单";
    static constexpr const char* kPlacedTitle = "提示";
    static constexpr const char* kPlacedMessage = "订单已提交，请到“我的订单”中查看";
    static constexpr const char* kSeeOrders = "查看订单";
    static constexpr double kToastSeconds = 2.0;
    enum Row { AddressRow, PayRow, RemarkRow, CouponRow, SummaryRow, TipRow, RowCount };
    // Where placing the order stands: the order call or the cart check under way, an answer lost
    // (placed or not, nobody knows yet), or placed as the cart showed after a lost answer.
    enum class OrderState { Ready, Sending, AnswerLost, Checking, Placed };

    ~CreateOrderController() override;

    void setModel(std::shared_ptr<ShopCarModel> model) { model_ = std::move(model); }
    void setCartIds(std::string cartIds) { cartIds_ = std::move(cartIds); }
    void setActId(std::optional<std::string> actId) { actId_ = std::move(actId); }
    const std::shared_ptr<ShopCarModel>& model() const { return model_; }
    const std::string& cartIds() const { return cartIds_; }
    const std::optional<std::string>& actId() const { return actId_; }

    void createView() override;
    void requestData() override;
    // Takes an api::kOrderConfirm answer.
    void loadData(const OrderConfirmation& answer);
    // Prices the order and redraws the summary, the bar, the coupon row and the payment and
    // delivery row from the form.
    void viewLoadData();
    void submitOrder() override;
    // Opens the order-success page for an api::kOrderAdd answer.
    void toOrderStatus(const PlacedOrder& answer);
    // Back to the cart that opened the page.
    void back() override;

    const OrderForm& form() const { return form_; }
    // An order is being placed: "提交订单" does nothing until its call has ended.
    bool isSubmitting() const {
        return orderState_ == OrderState::Sending || orderState_ == OrderState::Checking;
    }
    OrderState orderState() const { return orderState_; }

    int numberOfRows(kit::TableView&, int) override { return RowCount; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didScroll(kit::ScrollView&) override;

private:
    void makeRows();
    void makeChoosers();
    // The choosers and rows change the form through their callbacks.
    void wireForm();
    // The session's current address id, as both calls send it: "0" without one.
    static std::string addressId();
    // Whether the shop delivers at this hour, by its first and last slot.
    bool deliversNow() const;
    // The order's fields, or nothing after a refusal (already shown).
    std::optional<OrderRequest> orderRequest() const;
    void confirm();
    void placeOrder(const OrderRequest& order);
    void orderPlaced(const PlacedOrder& answer);
    // After a lost answer: asks for the shop's cart; while the order's lines are in it the order was
    // not placed and `next` runs, else the customer is sent to the order list.
    void checkLostOrder(std::function<void(CreateOrderController&)> next);
    bool cartHoldsOrderLines(const ShopCarModel& cart) const;
    void showPlacedAlert();
    void openOrderList();
    void addFavourite(const std::string& shopId);

    std::shared_ptr<ShopCarModel> model_;
    std::string cartIds_;
    std::optional<std::string> actId_;
    std::optional<OrderConfirmation> confirmation_;
    OrderState orderState_ = OrderState::Ready;
    OrderForm form_;

    std::shared_ptr<kit::ImageView> headView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<SelectTimeView> selectTimeView_;
    std::shared_ptr<CouponsView> couponView_;
    std::shared_ptr<DatePick> datePick_;
    std::shared_ptr<SelectTimeController> selectTimeCon_;
    std::shared_ptr<OrderCouponController> orderCouponCon_;
    std::shared_ptr<ShopCarAddressCell> addressCell_;
    std::shared_ptr<PhoneAndNameCell> phoneAndNameCell_;
    std::shared_ptr<PayAndPeiSongCell> payAndPeiSongCell_;
    std::shared_ptr<RemarksCell> reMarkCell_;
    std::shared_ptr<CouponsCell> couponsCell_;
    std::shared_ptr<OrderInfoCell> orderInfoCell_;
    std::shared_ptr<kit::TableViewCell> manSongCell_;
    std::shared_ptr<SubmitOrderView> subOrderView_;
};

}  // namespace qb
