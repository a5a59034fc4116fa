#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/catalog/MyShopManager.h"
#include "client/core/BaseViewController.h"
#include "kit/services/Location.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace qb {

// "我收藏的店铺": the customer's favourite shops with their distance from the customer, one card per
// section. A tap opens a shop's page, a swipe removes the shop from the favourites on the server.
// It asks for the customer's position once in its life, at its first appearance. Tab 3 of the shell;
// the user centre pushes a second instance with a back button (isHiddenBackBu).
class MyShopViewController : public BaseViewController,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我收藏的店铺";
    static constexpr const char* kEmptyText = "您还没有收藏店铺";
    static constexpr const char* kNotAllowedText = "请设置允许定位";
    static constexpr const char* kLocationFailedText = "获取定位失败";
    static constexpr double kToastSeconds = 1.5;
    static constexpr double kRefreshSeconds = 1.5;
    static constexpr double kRowHeight = 100;
    static constexpr double kGapHeight = 10;
    static constexpr const char* kReleasedLog = "我收藏的店铺页面释放了";

    ~MyShopViewController() override;

    bool isHiddenBackBu() const { return isHiddenBackBu_; }
    // Set by an opener that keeps the back button (before the view loads).
    void setIsHiddenBackBu(bool opened) { isHiddenBackBu_ = opened; }
    bool isLocationCoordinate() const { return locationCoordinate_; }
    const std::optional<kit::Location>& location() const { return location_; }

    void getMyShopList();
    // The no-network overlay's reload.
    void requestData() override;
    void locationUserCoordinate();
    // The favourites answer: a list is shown, null uncovers the empty state.
    void loadData(const MyShopManager::Answer& data);
    void resolvingResponseObject(MyShopManager::ShopList list);

    void deleteMyShopWithIndexPath(kit::IndexPath indexPath);
    // Drops the first shop whose id has the integer value of `shopId`.
    void deleteMyShopWithShopId(const std::string& shopId);
    void back() override;

    // The list.
    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<bool> canEditRow(kit::TableView&, kit::IndexPath) override { return true; }
    void commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                            kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override { return kRowHeight; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return kGapHeight; }
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, int section) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didScroll(kit::ScrollView& scrollView) override;

    MyShopManager& shopManager();
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::ImageView>& shopImage() const { return shopImage_; }
    const std::shared_ptr<kit::Label>& alertLabel() const { return alertLabel_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void makeViews();
    void observe();
    void setrefresh();
    void layoutViews();
    // Removes a shown record and its card; the list hides once none is left.
    void removeRecord(std::size_t index, kit::TableViewRowAnimation animation);

    bool isHiddenBackBu_ = false;
    bool locationCoordinate_ = false;
    std::optional<kit::Location> location_;
    std::unique_ptr<MyShopManager> shopManager_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::ImageView> shopImage_;
    std::shared_ptr<kit::Label> alertLabel_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
};

}  // namespace qb
