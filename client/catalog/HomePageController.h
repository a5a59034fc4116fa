/*
 * Declares the home tab's controller, which serves as the delegate for reverse geocoding, address
 * picking, code scanning, the guess-you-like table and the search field, so each of those parts
 * calls back into it. The page's state lives in its fields: the city, the position request
 * counter, the views that createView's section builders lay out, the loaded category, shop and
 * nearby lists, and the pop-up and game advert models. The public accessors expose these views and
 * lists read-only; only the city has a setter.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/CategoryModel.h"
#include "client/catalog/ShopModel.h"
#include "client/catalog/ShopPromotion.h"
#include "client/catalog/SplashStore.h"
#include "client/core/BaseViewController.h"
#include "client/core/ScannDelegate.h"
#include "client/data/AnswerShapes.h"
#include "client/data/BannerModel.h"
#include "client/data/RecordReader.h"
#include "client/location/AddressSelectDelegate.h"
#include "client/location/QBLocationGeoInfoDelegate.h"
#include "client/ui/VornTabBarItem.h"
#include "kit/services/Location.h"
#include "kit/ui/Label.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"

namespace qb {

// Forward declared because these types appear here only inside shared_ptr members and accessors,
// so their headers are not needed to compile this one.
class AddressHeaderView;
class CarouselView;
class CityModel;
class LabaView;
class QBLocationGeoInfo;
class SeriesBackView;
class ShopQueueView;

// A scanned shop code: type 1 names the shop to add to the favourites and open.
struct ScannedShopCode {
    // Static field table describing how to read this record.
    static const RecordFields<ScannedShopCode> kFields;
    // Empty when the code carries no type; only type 1 has a meaning described above.
    std::optional<long long> type_id;
    ShownText shop_id;
};

// The home tab. Every time it loads and after every login it settles which delivery address the
// customer shops for and where the customer is (the last address from the server, one position
// fix, the far-away prompt, reverse geocoding), then loads the city's adverts and the home lists.
class HomePageController : public BaseViewController,
                           public QBLocationGeoInfoDelegate,
                           public AddressSelectDelegate,
                           public ScannDelegate,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public kit::TextFieldDelegate {
public:
    using CategoryList = std::vector<std::shared_ptr<CategoryModel>>;
    using ShopList = std::vector<std::shared_ptr<ShopModel>>;
    // None when the answer is no list.
    using Adverts = std::optional<std::vector<std::shared_ptr<BannerModel>>>;

    static constexpr const char* kLoadingText = "全力加载中...";
    static constexpr const char* kFixFailedText = "定位失败，请手动选择地址";
    static constexpr const char* kNoCityText = "定位失败，请选择地址";
    // A fix farther than this from the delivery address (in metres) asks whether to change it.
    static constexpr double kPromptDistance = 500.0;
    // View tag for the nearby-list heading; it differs from kPopUpTag (500), so a lookup by tag
    // cannot confuse the two views.
    static constexpr int kNearHeadingTag = 9800;
    static constexpr const char* kNearShopsHeading = "附近店铺";
    static constexpr const char* kNearPickUpHeading = "附近代售点";
    static constexpr double kRefreshEndDelay = 1.5;
    static constexpr const char* kCameraDeniedText = "相机权限受限";
    static constexpr const char* kUnknownCodeText = "不支持此二维码";
    static constexpr const char* kSearchPlaceholder = "搜索小店内的商品";
    static constexpr const char* kNoLotteryText = "此活动暂未开始，敬请期待";
    static constexpr const char* kLotteryTitle = "游戏抽奖";
    static constexpr int kPopUpTag = 500;

    // The position and address chain.
    void userGetLocation();
    void location();
    void startLocation() override;
    void selectAddress();
    // Reverse geocoding callback: it delivers the coordinate together with the city and street
    // found for it.
    void reverseGeoCodeLocationInfo(QBLocationGeoInfo& info, kit::Coordinate location,
                                    const std::string& city, const std::string& street) override;
    // Returning true opts in to addressCellDidSelectModel, so an address picked in the address
    // list reaches this controller.
    bool answersAddressCellDidSelectModel() const override { return true; }
    void addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) override;

    // The content.
    void createView() override;
    void requestData() override;
    // Loads the adverts for the given city; the city is passed in, not read from cityModel_.
    void getBannerListWith(const std::shared_ptr<CityModel>& city);
    void createBanerView(const std::shared_ptr<BannerModel>& advert);
    void removeBanView();
    // Without an advert: the pop-up's own.
    void toWebViewWith(const std::shared_ptr<BannerModel>& advert);
    void gameEvent();

    // Entries.
    void toShopWith(const std::string& categoryId);
    void toScanVC();
    void didScanWithResult(const std::string& result) override;
    void toMessageCon();
    void myOrder();
    void tomyCounponsController();
    void search();
    void toShopViewCon();
    void toShopDetailWithShopId(const std::string& shopId);
    // Overload that also passes the category the shop was reached from.
    void toShopDetailWithShopId(const std::shared_ptr<CategoryModel>& category, const std::string& shopId);
    void netWorkalways();

    // The guess-you-like list and the page's scrolling.
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didScroll(kit::ScrollView&) override;
    // Returns an optional, so the controller can leave the return-key decision to the field by
    // answering empty.
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override;

    const std::shared_ptr<CityModel>& cityModel() const { return cityModel_; }
    // Takes the city by value and moves it into place, so the caller's pointer is left as it was.
    void setCityModel(std::shared_ptr<CityModel> city) { cityModel_ = std::move(city); }
    const std::shared_ptr<AddressHeaderView>& addressHeadView() const { return addressHeadView_; }
    const std::shared_ptr<QBLocationGeoInfo>& locationGecoder() const { return locationGecoder_; }

    const std::vector<std::shared_ptr<CategoryModel>>& catagoryArray() const { return catagoryArray_; }
    const std::vector<std::shared_ptr<ShopModel>>& shopArray() const { return shopArray_; }
    // The nearby shops as the strip shows them: pick-up points last.
    const std::vector<std::shared_ptr<ShopModel>>& nearArray() const { return nearArray_; }
    const std::shared_ptr<kit::Label>& nearHeading() const { return nearHeading_; }
    const std::shared_ptr<kit::ScrollView>& scroView() const { return scroView_; }
    const std::shared_ptr<kit::View>& backGroundView() const { return backGroundView_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<kit::TextField>& searchBar() const { return searchBar_; }
    const std::shared_ptr<VornTabBarItem>& buOrder() const { return buOrder_; }
    const std::shared_ptr<VornTabBarItem>& messageItem() const { return messageItem_; }
    const std::shared_ptr<VornTabBarItem>& scanItem() const { return scanItem_; }
    const std::shared_ptr<SeriesBackView>& seriesBackView() const { return seriesBackView_; }
    const std::shared_ptr<ShopQueueView>& shopQueueView() const { return shopQueueView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<CarouselView>& carView() const { return carView_; }
    const std::shared_ptr<CarouselView>& bottomCarView() const { return bottomCarView_; }
    const std::shared_ptr<LabaView>& labaView() const { return labaView_; }
    const std::shared_ptr<BannerModel>& model() const { return model_; }
    const std::shared_ptr<BannerModel>& gameModel() const { return gameModel_; }
    bool isShowBanView() const { return isShowBanView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setNotifiCation();
    // The two outcomes of a position request: a fix, or a failure.
    void locationArrived(const kit::Location& fix);
    void locationFailed();
    // The check that kPromptDistance serves: a fix 800 m from the address exceeds the 500 m limit
    // and leads to the prompt, whereas 300 m does not.
    void compareWithDeliveryAddress(const AddressModel& address, const kit::Location& fix);
    void showTitleFromDefaults();
    // The coordinates the lists are asked for: the delivery address's, else the last fix's.
    kit::Coordinate listCoordinate() const;

    void setrefresh();
    void createNavigationEntries();
    // Each section builder takes a vertical offset and returns a double, so createView can chain
    // them down the page.
    double createTopSection(double y);
    double createMiddleSection(double y);
    double createShopSections(double y);
    void setBadges();
    void showAnnouncement(const ShopPromotion& promotion);
    // Takes the optional list as it is, so an answer that is not a list reaches this method as
    // empty.
    void sortAdverts(const Adverts& adverts);
    void loadCategories(const CategoryList& categories);
    void loadLoveShops(const ShopList& shops);
    // Builds nearArray_ from the server answer, placing the pick-up points last.
    void loadNearShops(const ShopList& answer);

    // Null until a city has been set or settled; the adverts cannot be loaded for a missing city.
    std::shared_ptr<CityModel> cityModel_;
    std::shared_ptr<AddressHeaderView> addressHeadView_;
    std::shared_ptr<QBLocationGeoInfo> locationGecoder_;
    // Only the latest position request is answered.
    int fixRequest_ = 0;

    std::shared_ptr<kit::ScrollView> scroView_;
    std::shared_ptr<kit::View> backGroundView_;
    std::shared_ptr<kit::Label> nearHeading_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
    std::shared_ptr<kit::TextField> searchBar_;
    // The order, message and scan entries; setBadges updates these items.
    std::shared_ptr<VornTabBarItem> buOrder_, messageItem_, scanItem_;
    std::shared_ptr<CarouselView> carView_, bottomCarView_;
    std::shared_ptr<SeriesBackView> seriesBackView_;
    std::shared_ptr<ShopQueueView> shopQueueView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<LabaView> labaView_;
    // The pop-up advert and the game advert.
    std::shared_ptr<BannerModel> model_, gameModel_;
    // Whether the pop-up advert is currently shown.
    bool isShowBanView_ = false;
    // The pop-up advert's layer, which the shell's view holds while it shows.
    std::weak_ptr<kit::View> popUpLayer_;
    // Created together with the controller and owned by it alone.
    std::unique_ptr<SplashStore> splashStore_ = std::make_unique<SplashStore>();
    // The lists the page shows: categories, guess-you-like shops and nearby shops.
    std::vector<std::shared_ptr<CategoryModel>> catagoryArray_;
    std::vector<std::shared_ptr<ShopModel>> shopArray_;
    std::vector<std::shared_ptr<ShopModel>> nearArray_;
};

}  // namespace qb
