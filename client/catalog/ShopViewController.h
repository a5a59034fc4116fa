#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/catalog/ShopListCellDelegate.h"
#include "client/catalog/ShopModel.h"
#include "client/catalog/ShopVipBackView.h"
#include "client/core/BaseViewController.h"
#include "client/core/TopButton.h"
#include "client/data/CallResult.h"
#include "client/location/CityListViewControllerDelegate.h"
#include "kit/ui/Alert.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// The nearby-shops tab: the shops near the customer's last position, or those of a city's area chosen
// on the city list, split into VIP shops, ordinary shops and pick-up points behind a kind switch.
// Each time it appears in its normal state it asks whether to use the current address. The home page
// pushes a second instance (isTwopage) with a back button and no tab bar.
class ShopViewController : public BaseViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public ShopListCellDelegate,
                           public CityListViewControllerDelegate {
public:
    enum Kind { Vip = 0, Ordinary = 1, PickUp = 2 };
    // The address question's state: nearby list, area chosen (city list still open), area list shown.
    enum AddressState { Nearby = 0, AreaChosen = 1, AreaShown = 2 };

    static constexpr const char* kNearCount = "200";
    static constexpr const char* kAddressQuestion = "是否使用当前地址";
    static constexpr const char* kNearbyAnswer = "附近店铺";
    static constexpr const char* kElsewhereAnswer = "异地店铺";
    static constexpr int kAddressAlertTag = 2048;
    static constexpr int kEmptyViewTag = 555;
    static constexpr const char* kEmptyPicture = "未找到任何店铺.jpg";
    static constexpr double kTabBarHeight = 49;
    static constexpr double kSecondHeaderHeight = 0.1;
    static constexpr double kRestingOffsetY = -64;
    static constexpr double kRefreshSeconds = 1.5;
    static constexpr double kLoadMoreSeconds = 0.5;
    static constexpr const char* kReleasedLog = "店铺列表释放了";

    ~ShopViewController() override;

    using ShopList = std::vector<std::shared_ptr<ShopModel>>;

    bool isTwopage() const { return isTwopage_; }
    void setIsTwopage(bool pushed) { isTwopage_ = pushed; }

    void createView() override;
    // The nearby list around the customer's last position (also the no-network overlay's reload).
    void requestData() override;
    // A list's shops: splits them into kinds and shows the first non-empty one.
    void loadData(const ShopList& shops);

    void checkType(int kind);
    // Moves the switch on to the next kind that has shops.
    void changeSelectBu();
    void showEmpty();
    void hiddenEmpty();
    void toShopDetailWithShopId(const std::string& shopId);
    void locationWith(const std::shared_ptr<ShopModel>& shop) override;
    void cityButtonClick();
    void cityListSelected(CityListViewController& page,
                          const std::map<std::string, std::string>& regionInfo) override;
    void back() override;

    // The table.
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, int section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView&, int section) override;
    std::optional<bool> shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didScroll(kit::ScrollView& scrollView) override;

    const ShopList& VipArray() const { return VipArray_; }
    const ShopList& norArray() const { return norArray_; }
    const ShopList& daiShouArray() const { return daiShouArray_; }
    // The list of a kind; the pick-up list for any kind out of range.
    const ShopList& listOf(int kind) const;
    int shopDataType() const { return shopDataType_; }
    int isChange() const { return isChange_; }
    const std::shared_ptr<ShopVipBackView>& shopVipBackView() const { return shopVipBackView_; }
    const std::shared_ptr<kit::Button>& cityBtn() const { return cityBtn_; }
    const std::shared_ptr<TopButton>& topBu() const { return topBu_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<kit::LoadMoreFooter>& loadMoreFooter() const { return loadMoreFooter_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static std::function<void(const CallResult<ShopList>&)> showShops(
        const std::weak_ptr<ShopViewController>& weak);
    void makeTableView();
    void setrefresh();
    void makeCityButton();
    void showCurrentAddress();
    void askAddress();
    void requestAreaShops(const std::string& cityId, const std::string& areaId);

    bool isTwopage_ = false;
    ShopList VipArray_, norArray_, daiShouArray_;
    int shopDataType_ = Vip;
    int isChange_ = Nearby;
    std::shared_ptr<ShopVipBackView> shopVipBackView_;
    std::shared_ptr<kit::Button> cityBtn_;
    std::shared_ptr<TopButton> topBu_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
    std::shared_ptr<kit::LoadMoreFooter> loadMoreFooter_;
    // The empty cover, which the page's view holds while it shows.
    std::weak_ptr<kit::View> emptyView_;
};

}  // namespace qb
