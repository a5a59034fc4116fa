#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/cart/OrderSucessCell.h"
#include "client/cart/OrderSucessDelegate.h"
#include "client/catalog/ShopModel.h"
#include "client/core/BaseViewController.h"
#include "client/data/AnswerShapes.h"
#include "client/data/OrderListModel.h"
#include "kit/ui/TableView.h"

namespace qb {

// "我的订单" after a placed order: the order's delivery time, payment style, amount and number, a
// share row when the order came with a share offer, and the nearby shops.
class OrderSucessController : public BaseViewController,
                              public OrderSucessDelegate,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我的订单";
    static constexpr const char* kShareTitle = "分享有礼";
    static constexpr const char* kShopCellIdentifier = "sucess";
    static constexpr const char* kNearShopCount = "10";
    static constexpr double kSucessRowHeight = 285;
    static constexpr double kShareRowHeight = 160;
    static constexpr double kShopRowHeight = 110;
    static constexpr int kFixedRows = 2;

    // Set by the opener before the push.
    void setOrderNo(std::string orderNo) { orderNo_ = std::move(orderNo); }
    // The "share" value of the placed order's answer; kept only when it is a dictionary.
    void setShareDic(const nlohmann::json& shareDic);

    const std::string& orderNo() const { return orderNo_; }
    const std::optional<nlohmann::json>& shareDic() const { return shareDic_; }
    const std::shared_ptr<OrderListModel>& model() const { return model_; }
    const std::vector<std::shared_ptr<ShopModel>>& shopArray() const { return shopArray_; }

    // The order's detail and the nearby shops, both at once.
    void requestData() override;
    void toHome() override { back(); }
    void SeeOrder() override;
    void back() override;
    void toShopDetailWithShopId(const std::string& shopId);

    const std::shared_ptr<kit::TableView>& tableView();
    const std::shared_ptr<OrderSucessCell>& sucessCell() const { return sucessCell_; }
    const std::shared_ptr<kit::TableViewCell>& shareCell() const { return shareCell_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    std::optional<bool> shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void createView() override;

private:
    void makeFixedRows();
    void loadOrder(const ObjectAnswer<OrderListModel>& answer);
    void loadShops(const std::optional<std::vector<std::shared_ptr<ShopModel>>>& list);
    void share();

    std::string orderNo_;
    std::optional<nlohmann::json> shareDic_;
    std::shared_ptr<OrderListModel> model_;
    std::vector<std::shared_ptr<ShopModel>> shopArray_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<OrderSucessCell> sucessCell_;
    std::shared_ptr<kit::TableViewCell> shareCell_;
};

}  // namespace qb
