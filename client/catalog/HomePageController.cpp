#include "client/catalog/HomePageController.h"

#include <algorithm>
#include <cstdio>

#include "client/catalog/RecordValues.h"
#include "client/core/NetWork.h"
#include "client/core/ServerValue.h"
#include "client/core/ShowHUD.h"
#include "client/core/User.h"
#include "client/core/WeakDictionary.h"
#include "client/location/AddressHeaderView.h"
#include "client/location/AddressModel.h"
#include "client/location/ChangeAddressView.h"
#include "client/location/CityManger.h"
#include "client/location/CityModel.h"
#include "client/location/HomeSetAddressController.h"
#include "client/location/QBLocationGeoInfo.h"
#include "client/location/QBLocationServie.h"
#include "client/ui/PackageImage.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(HomePageController)

namespace {

constexpr int kRefreshFrames = 10;
using CategoryList = std::vector<std::shared_ptr<CategoryModel>>;
using ShopList = std::vector<std::shared_ptr<ShopModel>>;
constexpr const char* kNearShopCount = "100";

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

kit::Coordinate coordinateOf(const AddressModel& address) {
    return {ServerValue::decimal(AddressModel::textOf(address.lat)),
            ServerValue::decimal(AddressModel::textOf(address.lng))};
}

std::shared_ptr<kit::View> shellView() {
    auto shell = WeakDictionary::objectForKey<kit::ViewController>("TabBarController");
    return shell ? shell->view() : nullptr;
}

void showToast(const std::string& text, double seconds) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, seconds, shellView());
}

std::vector<kit::Image> refreshFrames() {
    std::vector<kit::Image> frames;
    for (int i = 1; i <= kRefreshFrames; ++i)
        if (auto frame = packageImage(std::to_string(i)); !frame.isNull()) frames.push_back(frame);
    return frames;
}

}  // namespace

void HomePageController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    userGetLocation();
    setNotifiCation();
}

void HomePageController::setNotifiCation() {
    auto weak = weakAs<HomePageController>();
    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(weak, "LoginNotification", [weak](const kit::Notification&) {
        if (auto page = weak.lock()) page->userGetLocation();
    });
    center.addObserver(weak, kChangeAddressNotification, [weak](const kit::Notification&) {
        if (auto page = weak.lock()) page->selectAddress();
    });
}

void HomePageController::userGetLocation() {
    if (!User::shareInstance().isLogin()) return location();
    auto weak = weakAs<HomePageController>();
    NetWork::POST(
        "address/get_last", std::nullopt,
        [weak](kit::RequestId, const nlohmann::json& data) {
            auto page = weak.lock();
            if (!page) return;
            if (data.is_object()) {
                auto address = AddressModel::initWithDictionary(data);
                User::shareInstance().setAddressModel(address);
                kit::UserDefaults::standard().setObject(kDeliveryAddressKey, AddressModel::textOf(address->district));
            }
            page->location();
        },
        nullptr);
}

// A request made while an earlier one still runs replaces it, HUD and all.
void HomePageController::location() {
    if (showHud) showHud->hide();
    showHud = ShowHUD::showText(kLoadingText, nullptr, shellView());
    startLocation();
}

void HomePageController::startLocation() {
    int request = ++fixRequest_;
    auto weak = weakAs<HomePageController>();
    QBLocationServie::sharedLocationService().locationCoordinateSuccess(
        [weak, request](const kit::Location& fix) {
            auto page = weak.lock();
            if (page && page->fixRequest_ == request) page->locationArrived(fix);
        },
        [weak, request](const kit::ServiceError&) {
            auto page = weak.lock();
            if (page && page->fixRequest_ == request) page->locationFailed();
        });
}

void HomePageController::locationArrived(const kit::Location& fix) {
    kit::NotificationCenter::defaultCenter().post("UserLocation", fix);
    if (showHud) showHud->hide();
    auto& user = User::shareInstance();
    user.setRealLocation(fix);
    if (auto address = user.addressModel())
        compareWithDeliveryAddress(*address, fix);
    else {
        auto located = std::make_shared<AddressModel>();
        located->lat = formatted("%lf", fix.coordinate.latitude);
        located->lng = formatted("%lf", fix.coordinate.longitude);
        user.setAddressModel(located);
    }
    requestData();
    locationGecoder_ = std::make_shared<QBLocationGeoInfo>();
    locationGecoder_->setDelegate(weakAs<HomePageController>());
    locationGecoder_->reverseGeoCodeWithLocation(fix.coordinate);
}

void HomePageController::compareWithDeliveryAddress(const AddressModel& address, const kit::Location& fix) {
    auto district = AddressModel::textOf(address.district);
    if (coordinateOf(address).distanceTo(fix.coordinate) > kPromptDistance) {
        auto prompt = ChangeAddressView::initWithFrame();
        prompt->settAddress(district);
        if (auto shell = shellView()) shell->addSubview(prompt);
    }
    addressHeadView_->setTitleString(district);
    User::shareInstance().setDistrct(district);
    cityModel_ = CityManger::getCityIdWithCityName(AddressModel::textOf(address.cityname));
    getBannerListWith(cityModel_);
}

void HomePageController::locationFailed() {
    if (showHud) showHud->hide();
    showToast(kFixFailedText, 3.0);
}

void HomePageController::reverseGeoCodeLocationInfo(QBLocationGeoInfo&, kit::Coordinate, const std::string& city,
                                                    const std::string& street) {
    if (city.empty()) return showToast(kNoCityText, 2.0);
    auto& user = User::shareInstance();
    user.setDistrct(street);
    if (auto address = user.addressModel(); address && AddressModel::textOf(address->username).empty()) {
        kit::UserDefaults::standard().setObject(kDeliveryAddressKey, street);
        addressHeadView_->setTitleString(street);
        address->cityname = city;
        address->district = street;
        user.setAddressModel(address);
        cityModel_ = CityManger::getCityIdWithCityName(city);
        kit::NotificationCenter::defaultCenter().post(kShopViewRefreshNotification, cityModel_);
        getBannerListWith(cityModel_);
        requestData();
    }
    user.setDistrct(street);
    user.setCityModel(CityManger::getCityIdWithCityName(city));
}

void HomePageController::addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) {
    if (model) {
        User::shareInstance().setAddressModel(model);
        addressHeadView_->setTitleString(AddressModel::textOf(model->district));
    }
    cityModel_ = CityManger::getCityIdWithCityName(model ? AddressModel::textOf(model->cityname) : "");
    getBannerListWith(cityModel_);
    kit::NotificationCenter::defaultCenter().post(kShopViewRefreshNotification, cityModel_);
    requestData();
}

void HomePageController::selectAddress() {
    auto chooser = std::make_shared<HomeSetAddressController>();
    chooser->setDelegate(weakAs<HomePageController>());
    pushViewController(chooser, true);
}

void HomePageController::showTitleFromDefaults() {
    auto text = kit::UserDefaults::standard().objectForKey(kDeliveryAddressKey);
    if (ServerValue::isNonEmptyText(text)) addressHeadView_->setTitleString(text.get<std::string>());
}

void HomePageController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, animated);
    addressHeadView_->setHidden(false);
    showTitleFromDefaults();
}

void HomePageController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    showTitleFromDefaults();
}

void HomePageController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    addressHeadView_->setHidden(true);
}

// ---- content

void HomePageController::createView() {
    double width = kit::Screen::main().bounds().width();
    addressHeadView_ = AddressHeaderView::initWithFrame();
    auto weak = weakAs<HomePageController>();
    addressHeadView_->addtarget([weak] {
        if (auto page = weak.lock()) page->selectAddress();
    });
    if (auto* stack = navigationController()) stack->navigationBar()->addSubview(addressHeadView_);

    scroView_ = std::make_shared<kit::ScrollView>(
        kit::Rect(0, 0, width, kit::Screen::main().bounds().height() - 49));
    scroView_->setContentSize({10, 1000});
    scroView_->setShowsVerticalScrollIndicator(false);
    scroView_->setShowsHorizontalScrollIndicator(false);
    scroView_->setDelegate(weakAs<HomePageController>());
    view()->addSubview(scroView_);
    backGroundView_ = std::make_shared<kit::View>(kit::Rect(0, 0, width, 1000));
    scroView_->addSubview(backGroundView_);
    nearHeading_ = std::make_shared<kit::Label>(kit::Rect(40, 0, 120, 40));
    nearHeading_->setText(kNearShopsHeading);
    nearHeading_->setTag(kNearHeadingTag);
    backGroundView_->addSubview(nearHeading_);
    setrefresh();
}

void HomePageController::setrefresh() {
    auto weak = weakAs<HomePageController>();
    refreshHeader_ = kit::RefreshHeader::attach(*scroView_, [weak] {
        auto page = weak.lock();
        if (!page) return;
        page->requestData();
        kit::RunLoop::main().after(kRefreshEndDelay, [weak] {
            if (auto later = weak.lock()) later->refreshHeader_->endRefreshing();
        });
    });
    auto frames = refreshFrames();
    for (auto state : {kit::RefreshHeader::State::Idle, kit::RefreshHeader::State::Pulling,
                       kit::RefreshHeader::State::Refreshing})
        refreshHeader_->setImages(state, frames);
}

kit::Coordinate HomePageController::listCoordinate() const {
    auto& user = User::shareInstance();
    if (auto address = user.addressModel()) return coordinateOf(*address);
    return user.location() ? user.location()->coordinate : kit::Coordinate{};
}

void HomePageController::requestData() {
    auto weak = weakAs<HomePageController>();
    auto handler = [weak](void (HomePageController::*load)(const nlohmann::json&)) {
        return [weak, load](kit::RequestId, const nlohmann::json& data) {
            if (auto page = weak.lock()) (page.get()->*load)(data);
        };
    };
    NetWork::POST("category/get_list", nlohmann::json{{"cate_one", "0"}},
                  handler(&HomePageController::loadCategories), nullptr);
    auto located = User::shareInstance().location();
    kit::Coordinate fix = located ? located->coordinate : kit::Coordinate{};
    NetWork::POST("shop/love_shop",
                  nlohmann::json{{"lng", formatted("%lg", fix.longitude)}, {"lat", formatted("%lg", fix.latitude)}},
                  handler(&HomePageController::loadLoveShops), nullptr);
    auto point = listCoordinate();
    NetWork::POST("shop/near_list",
                  nlohmann::json{{"lng", formatted("%lg", point.longitude)},
                                 {"lat", formatted("%lg", point.latitude)},
                                 {"num", kNearShopCount}},
                  handler(&HomePageController::loadNearShops), nullptr);
}

void HomePageController::loadCategories(const nlohmann::json& data) {
    catagoryArray_ = recordsOf<CategoryModel>(data).value_or(CategoryList{});
}

void HomePageController::loadLoveShops(const nlohmann::json& data) {
    shopArray_ = recordsOf<ShopModel>(data).value_or(ShopList{});
}

void HomePageController::loadNearShops(const nlohmann::json& data) {
    auto shops = recordsOf<ShopModel>(data).value_or(ShopList{});
    std::stable_partition(shops.begin(), shops.end(), [](const auto& shop) { return !shop->isPickUpPoint(); });
    if (!shops.empty()) {
        bool onlyPickUp = std::all_of(shops.begin(), shops.end(), [](const auto& shop) { return shop->isPickUpPoint(); });
        nearHeading_->setText(onlyPickUp ? kNearPickUpHeading : kNearShopsHeading);
    }
    nearArray_ = std::move(shops);
}

void HomePageController::getBannerListWith(const std::shared_ptr<CityModel>&) {}

}  // namespace qb
