#pragma once

#include <memory>
#include <string>

#include "client/data/OrderListModel.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// The top of an order's detail: numbers, times, shop, delivery way, remarks and shop phone; the
// consignee; the caption of the goods list. It sizes its own height.
class OrderDetailTableHeaderView : public kit::View {
public:
    static constexpr const char* kNoRemarks = "备注信息: 无";
    static constexpr const char* kPickUp = "到店自提";

    OrderDetailTableHeaderView();

    void setLayoutWithModel(const OrderListModel& order);
    void uiLayout();
    // Spreads `current` over the width of `length` characters by kerning.
    static void conversionCharacterInterval(int length, const std::string& current, kit::Label& withLabel);
    // Offers to call the order's shop phone; nothing without one.
    void tapEvent();

    const std::shared_ptr<kit::View>& topBGView() const { return topBGView_; }
    const std::shared_ptr<kit::View>& middleBGView() const { return middleBGView_; }
    const std::shared_ptr<kit::View>& bottomBGView() const { return bottomBGView_; }
    const std::shared_ptr<kit::Label>& orderNumLabel() const { return orderNumLabel_; }
    const std::shared_ptr<kit::Label>& orderDateLabel() const { return orderDateLabel_; }
    const std::shared_ptr<kit::Label>& arriveDateLabel() const { return arriveDateLabel_; }
    const std::shared_ptr<kit::Label>& sendShopLabel() const { return sendShopLabel_; }
    const std::shared_ptr<kit::Label>& sendTypeLabel() const { return sendTypeLabel_; }
    const std::shared_ptr<kit::Label>& leaveWordLabel() const { return leaveWordLabel_; }
    const std::shared_ptr<kit::Label>& shopPhoneLabel() const { return shopPhoneLabel_; }
    const std::shared_ptr<kit::Label>& user() const { return user_; }
    const std::shared_ptr<kit::Label>& phone() const { return phone_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::Label>& userPhoneLabel() const { return userPhoneLabel_; }
    const std::shared_ptr<kit::Label>& userAddressLabel() const { return userAddressLabel_; }
    const std::shared_ptr<kit::Label>& feeLabel() const { return feeLabel_; }

private:
    std::shared_ptr<kit::Label> addLabel(kit::View& block);
    void layOutTopBlock();
    void layOutMiddleBlock();

    std::string shopPhone_;
    std::shared_ptr<kit::View> topBGView_, middleBGView_, bottomBGView_;
    std::shared_ptr<kit::Label> orderNumLabel_, orderDateLabel_, arriveDateLabel_, sendShopLabel_,
        sendTypeLabel_, leaveWordLabel_, shopPhoneLabel_;
    std::shared_ptr<kit::Label> user_, phone_, userNameLabel_, userPhoneLabel_, userAddressLabel_;
    std::shared_ptr<kit::Label> feeLabel_;
};

}  // namespace qb
