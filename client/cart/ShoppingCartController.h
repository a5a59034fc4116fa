#pragma once

#include <memory>
#include <string>

#include "client/cart/CouponSideCell.h"
#include "client/cart/GiftCell.h"
#include "client/cart/NotHaveAddressCell.h"
#include "client/cart/ShopCarAccount.h"
#include "client/cart/ShopCarAccountDelegate.h"
#include "client/cart/ShopCarAddressCell.h"
#include "client/cart/ShopCarModel.h"
#include "client/cart/ShopCell.h"
#include "client/cart/ShopCellDelegate.h"
#include "client/cart/shopCarCellDelegate.h"
#include "client/core/BaseViewController.h"
#include "client/core/CartPage.h"
#include "client/location/AddressSelectDelegate.h"
#include "kit/ui/Alert.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// The "购物车" page: the server-held cart of one shop under the delivery address, with the shop,
// the activity lines and their gifts, the plain lines, the totals and, while the shop runs an
// activity, its coupon, which the customer may decline (the choice lasts for the run, per shop).
// The root of the cart tab (reloading when a cart changed elsewhere), or pushed from a shop, goods
// or search page with its back button and without the tab bar.
class ShoppingCartController : public BaseViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate,
                               public ShopCarAccountDelegate,
                               public AddressSelectDelegate,
                               public ShopCellDelegate,
                               public shopCarCellDelegate,
                               public CartPage {
public:
    static constexpr const char* kTitle = "购物车";
    static constexpr const char* kCouponReuseIdentifier = "CouponSideCell_coupon";
    static constexpr const char* kNoConsigneeTitle = "请选择收货地址";
    static constexpr const char* kNoActivityTitle = "不享受优惠商品";
    static constexpr const char* kDeleteShopTitle = "确定删除这家店的商品?";
    // The tags of the shop delete question and of the checkout's minimum-amount prompt.
    static constexpr int kDeleteShopTag = 1000;
    static constexpr int kMinimumPromptTag = 22;
    static constexpr const char* kEmptyButtonTitle = "去逛逛";
    static constexpr const char* kChooseAddress = "请选择地址";
    static constexpr const char* kUnusableAddress = "此地址不可用，请重新编辑地址";
    static constexpr const char* kTooFar = "超出配送距离";
    static constexpr const char* kNoGoods = "您还没有选择商品";
    // Below this amount an activity's prompt asks before checkout.
    static constexpr long long kMinimumCents = 8000;
    static constexpr double kRefreshSeconds = 1.5;
    static constexpr double kTipSeconds = 2.0;
    // The customer's activity choice per shop (User::isActSelectDic).
    static constexpr int kTakeActivity = 1;
    static constexpr int kDeclineActivity = 2;

    enum Section { AddressSection, ActivitySection, PlainSection, CouponSection };

    bool isShowHiddenBu() const { return isShowHiddenBu_; }
    void setIsShowHiddenBu(bool pushed) override { isShowHiddenBu_ = pushed; }
    const std::string& shop_id() const { return shop_id_; }
    void setShop_id(std::string shopId) override { shop_id_ = std::move(shopId); }

    void createView() override;
    // Asks for the page's shop, else the session's last shop, else the server's choice.
    void requestData() override;
    // Shows the cart an answer gave, or the empty state for none.
    void loadData(std::shared_ptr<ShopCarModel> cart);
    void back() override;
    // The empty state's button: the home tab at its root.
    void toHome();

    std::shared_ptr<ShopCarModel> dataModel() const override { return dataModel_; }
    void deleteShopCar(const std::shared_ptr<ShopCarModel>& model) override;
    // The checkout gate: a consignee, a usable address within the shop's radius, and below the
    // activity's minimum a confirmation; then the order confirmation.
    void gotoAccount(const std::shared_ptr<ShopCarModel>& model) override;
    // Opens the order confirmation for the cart's lines and, while chosen, its activity coupon.
    void toSubmitWithShopAddress(const std::shared_ptr<ShopCarModel>& model);
    bool answersAddressCellDidSelectModel() const override { return true; }
    void addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) override;

    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    std::optional<bool> shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

    bool isRecommendCoupon() const { return isRecommendCoupon_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ShopCarAddressCell>& addressCell() const { return addressCell_; }
    const std::shared_ptr<NotHaveAddressCell>& nothaveAddressCell() const { return nothaveAddressCell_; }
    const std::shared_ptr<ShopCell>& shopCell() const { return shopCell_; }
    const std::shared_ptr<kit::TableViewCell>& noteCell() const { return noteCell_; }
    const std::shared_ptr<ShopCarAccount>& shopAccountCell() const { return shopAccountCell_; }
    const std::shared_ptr<kit::TableViewCell>& actNoteCell() const { return actNoteCell_; }
    const std::shared_ptr<CouponSideCell>& couponCell() const { return couponCell_; }
    // Null until the page first shows its empty state.
    const std::shared_ptr<kit::View>& emptyImageView() const { return emptyImageView_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }

protected:
    void viewWillAppear(bool animated) override;

private:
    void makeFixedRows();
    void applyActivity();
    void couponTapped();
    void declineActivity();
    void showFilledOrEmpty();
    void makeEmptyView();
    bool hasConsignee() const;
    bool couponChosen() const;
    // Row heights: the shop and gift lines of the activity, the note, lines and account of the rest.
    bool withActivityLines() const;
    double activityRowHeight(std::size_t row) const;
    double plainRowHeight(std::size_t row) const;
    bool withinDeliveryScope(const ShopCarModel& cart, const AddressModel& address) const;
    void askBeforeCheckout(const ShopCarModel& cart);
    // The delete prompt's "确定": deletes the shop's cart the page shows.
    void deleteShownShop();
    void setNote(const std::shared_ptr<kit::TableViewCell>& cell, const std::string& text);
    template <typename Page>
    void push(std::shared_ptr<Page> page);

    bool isShowHiddenBu_ = false;
    std::string shop_id_;
    std::shared_ptr<ShopCarModel> dataModel_;
    bool isRecommendCoupon_ = true;
    float addressHeight_ = 0;

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
    std::shared_ptr<ShopCarAddressCell> addressCell_;
    std::shared_ptr<NotHaveAddressCell> nothaveAddressCell_;
    std::shared_ptr<ShopCell> shopCell_;
    std::shared_ptr<kit::TableViewCell> noteCell_, actNoteCell_;
    std::shared_ptr<ShopCarAccount> shopAccountCell_;
    std::shared_ptr<CouponSideCell> couponCell_;
    std::shared_ptr<kit::View> emptyImageView_;
};

}  // namespace qb
