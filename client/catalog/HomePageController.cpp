/*
 * Runs the home page. It first settles where to deliver: the last saved delivery address when
 * logged in, else the device's fix. It then fills the address bar, category grid, nearby strip,
 * two advert carousels, announcement bar, pop-up advert and guess-you-like table, all stacked on
 * one scroll view. Control runs viewDidLoad, userGetLocation, location, startLocation, then
 * locationArrived or locationFailed, and on to requestData and reverse geocoding. The session's
 * address, fix and city live in the User singleton, which requestData and listCoordinate read.
 * Every network and location callback holds the page weakly and does nothing once the page is
 * gone.
 */
#include "client/catalog/HomePageController.h"

#include <algorithm>
#include <cstdio>

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/GuessYouLikeCell.h"
#include "client/catalog/LabaView.h"
#include "client/catalog/SearchGoodController.h"
#include "client/catalog/SeriesBackView.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopQueueView.h"
#include "client/catalog/ShopViewController.h"
#include "client/core/AnswerToMember.h"
#include "client/core/PageByName.h"
#include "client/core/QBLocationServie.h"
#include "client/core/RefreshFrames.h"
#include "client/core/RegistryNames.h"
#include "client/core/ScanningPage.h"
#include "client/core/ShowHUD.h"
#include "client/core/TabShell.h"
#include "client/core/Tools.h"
#include "client/core/WeakDictionary.h"
#include "client/core/WebViewController.h"
#include "client/data/AddressModel.h"
#include "client/data/CityModel.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/RecordReader.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/location/AddressHeaderView.h"
#include "client/location/ChangeAddressView.h"
#include "client/location/CityManger.h"
#include "client/location/HomeSetAddressController.h"
#include "client/location/QBLocationGeoInfo.h"
#include "client/ui/CarouselView.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/FastCreate.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/CaptureSession.h"
#include "kit/ui/Alert.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

KIT_REGISTER_CLASS(HomePageController)

const RecordFields<ScannedShopCode> ScannedShopCode::kFields{QB_FIELD(ScannedShopCode, type_id),
                                                             QB_FIELD(ScannedShopCode, shop_id)};

namespace {

// How many nearby shops the near list asks for, sent as text like the other request fields.
constexpr const char* kNearShopCount = "100";

// snprintf stops at the 64-byte buffer and always terminates it. "%lf" gives six decimals, e.g.
// 31.2304 becomes "31.230400". "%lg" gives six significant digits, e.g. 121.4737 becomes
// "121.474".
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The tab shell is looked up weakly by name. When it is gone this returns null, so HUDs and toasts
// get no parent view and the pop-up advert is not shown.
std::shared_ptr<kit::View> shellView() {
    auto shell = WeakDictionary::objectForKey<kit::ViewController>(kTabShellName);
    return shell ? shell->view() : nullptr;
}

void showToast(const std::string& text, double seconds) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, seconds, shellView());
}

}  // namespace

void HomePageController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Allows one pop-up advert for this page's life; createBanerView clears it once it shows one.
    isShowBanView_ = true;
    userGetLocation();
    setNotifiCation();
}

void HomePageController::setNotifiCation() {
    auto weak = weakAs<HomePageController>();
    auto& center = kit::NotificationCenter::defaultCenter();
    // A login starts the whole address and location flow again.
    center.addObserver<LoggedIn>(weak, [weak](const LoggedIn&) {
        if (auto page = weak.lock()) page->userGetLocation();
    });
    // An address change opens the address chooser, whose choice returns through
    // addressCellDidSelectModel.
    center.addObserver<AddressChanged>(weak, [weak](const AddressChanged&) {
        if (auto page = weak.lock()) page->selectAddress();
    });
}

void HomePageController::userGetLocation() {
    // Logged out, the device fix is requested at once. Logged in, it waits for the last-address
    // call and runs only when an answer comes back while the page still exists.
    if (!User::shareInstance().isLogin()) return location();
    auto weak = weakAs<HomePageController>();
    // The delivery address the customer used last, read only from an object.
    NetWork::call(calls::kAddressLast, {}, [weak](const CallResult<ObjectAnswer<AddressModel>>& result) {
        auto page = weak.lock();
        if (!page || !result.answer()) return;
        if (auto address = result.answer()->record) {
            User::shareInstance().setAddressModel(address);
            // Saves the district under kDeliveryAddressKey, where showTitleFromDefaults reads the
            // address bar's title.
            kit::UserDefaults::standard().setObject(kDeliveryAddressKey, address->district);
        }
        page->location();
    });
}

// A request made while an earlier one still runs replaces it, HUD and all.
void HomePageController::location() {
    // Hides any HUD still up before a new one is shown, so only the latest request's HUD stays on
    // screen.
    if (showHud) showHud->hide();
    showHud = ShowHUD::showText(kLoadingText, nullptr, shellView());
    startLocation();
}

void HomePageController::startLocation() {
    // Each request takes a new number, and its callbacks act only while that number is still the
    // latest. After two calls numbered 1 and 2, a late fix for request 1 is dropped.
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
    // Posted before anything is stored, so observers get every fix that reaches this page.
    kit::NotificationCenter::defaultCenter().post(UserLocated{fix});
    if (showHud) showHud->hide();
    auto& user = User::shareInstance();
    user.setRealLocation(fix);
    // With a saved address, it is kept and only compared with the fix. Without one, a new address
    // holding just the fix's latitude and longitude, with six decimals each, becomes the session's
    // address.
    if (auto address = user.addressModel())
        compareWithDeliveryAddress(*address, fix);
    else {
        auto located = std::make_shared<AddressModel>();
        located->lat = formatted("%lf", fix.coordinate.latitude);
        located->lng = formatted("%lf", fix.coordinate.longitude);
        user.setAddressModel(located);
    }
    requestData();
    // Kept as a member so the geocoder lives until its answer arrives; a later fix replaces it and
    // drops the earlier one.
    locationGecoder_ = std::make_shared<QBLocationGeoInfo>();
    locationGecoder_->setDelegate(weakAs<HomePageController>());
    locationGecoder_->reverseGeoCodeWithLocation(fix.coordinate);
}

// Shows the change-address prompt on the shell when the fix is more than kPromptDistance from the
// saved address. The saved address's district, and the city found from its city name, still drive
// the title, the session district and the adverts.
void HomePageController::compareWithDeliveryAddress(const AddressModel& address, const kit::Location& fix) {
    auto district = address.district;
    if (address.coordinate().distanceTo(fix.coordinate) > kPromptDistance) {
        auto prompt = ChangeAddressView::initWithFrame();
        prompt->settAddress(district);
        if (auto shell = shellView()) shell->addSubview(prompt);
    }
    addressHeadView_->setTitleString(district);
    User::shareInstance().setDistrct(district);
    cityModel_ = CityManger::getCityIdWithCityName(address.cityname);
    getBannerListWith(cityModel_);
}

// A failed fix only hides the HUD and shows a three-second toast; no data is requested.
void HomePageController::locationFailed() {
    if (showHud) showHud->hide();
    showToast(kFixFailedText, 3.0);
}

void HomePageController::reverseGeoCodeLocationInfo(QBLocationGeoInfo&, kit::Coordinate,
                                                    const std::string& city, const std::string& street) {
    // With no city name, nothing from the geocode is stored.
    if (city.empty()) return showToast(kNoCityText, 2.0);
    auto& user = User::shareInstance();
    user.setDistrct(street);
    // Only an address with no user name takes the geocoded city and street, and only then do the
    // title, the city, the adverts and the lists reload. An address with a user name keeps its own
    // fields, and only the session's district and city change.
    if (auto address = user.addressModel(); address && address->username.empty()) {
        kit::UserDefaults::standard().setObject(kDeliveryAddressKey, street);
        addressHeadView_->setTitleString(street);
        address->cityname = city;
        address->district = street;
        user.setAddressModel(address);
        cityModel_ = CityManger::getCityIdWithCityName(city);
        kit::NotificationCenter::defaultCenter().post(ShopViewRefresh{cityModel_});
        getBannerListWith(cityModel_);
        requestData();
    }
    user.setDistrct(street);
    user.setCityModel(CityManger::getCityIdWithCityName(city));
}

void HomePageController::addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) {
    // A null model leaves the stored address and the title as they were. It still looks up a city
    // by an empty name and reloads everything.
    if (model) {
        User::shareInstance().setAddressModel(model);
        addressHeadView_->setTitleString(model->district);
    }
    cityModel_ = CityManger::getCityIdWithCityName(model ? model->cityname : "");
    getBannerListWith(cityModel_);
    kit::NotificationCenter::defaultCenter().post(ShopViewRefresh{cityModel_});
    requestData();
}

void HomePageController::selectAddress() {
    auto chooser = std::make_shared<HomeSetAddressController>();
    chooser->setDelegate(weakAs<HomePageController>());
    pushViewController(chooser, true);
}

void HomePageController::showTitleFromDefaults() {
    auto text = kit::UserDefaults::standard().objectForKey(kDeliveryAddressKey);
    // Only non-empty text replaces the title, so an empty or missing entry keeps the current one.
    if (ServerValue::isNonEmptyText(text)) addressHeadView_->setTitleString(text.get<std::string>());
}

void HomePageController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The bar is the navigation stack's, known only once the page is on it.
    if (auto* stack = navigationController()) {
        stack->setNavigationBarHidden(false, animated);
        // The header lives on the shared navigation bar, so it is added only when it is not
        // already there.
        if (addressHeadView_->superview() != stack->navigationBar().get())
            stack->navigationBar()->addSubview(addressHeadView_);
    }
    addressHeadView_->setHidden(false);
    showTitleFromDefaults();
    showTabBarAnimated(*this, false);
    // Clears the busy flag that toShopWith sets, so category taps work again after returning to
    // this page.
    seriesBackView_->setEnable(false);
    setBadges();
}

void HomePageController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    showTitleFromDefaults();
    seriesBackView_->setEnable(false);
}

void HomePageController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Hidden because the header sits on the bar that other pages share.
    addressHeadView_->setHidden(true);
    searchBar_->setText("");
    view()->endEditing(kit::View::EndEditing::Force);
    auto* stack = navigationController();
    // The bar is hidden only when a web page is now on top of the stack.
    if (stack && std::dynamic_pointer_cast<WebViewController>(stack->topViewController()))
        stack->setNavigationBarHidden(true, animated);
}

void HomePageController::setBadges() {
    auto& user = User::shareInstance();
    // A badge shows "1" for anything new, and is cleared with the empty text.
    buOrder_->setBadgeValue(user.hasNewOrder() ? "1" : "");
    messageItem_->setBadgeValue(user.newNews() ? "1" : "");
}

// ---- entries

void HomePageController::netWorkalways() {
    BaseViewController::netWorkalways();
    // Clears the category busy flag, and only when that view exists.
    if (seriesBackView_) seriesBackView_->setEnable(false);
}

void HomePageController::toShopWith(const std::string& categoryId) {
    // enable() doubles as a busy flag, so a second category tap is ignored while a shop lookup
    // runs.
    if (seriesBackView_->enable()) return;
    seriesBackView_->setEnable(true);
    // Categories are matched by integer id, so "07" and "7" both find category 7.
    auto wanted = ServerValue::integer(categoryId);
    auto found = std::find_if(catagoryArray_.begin(), catagoryArray_.end(),
                              [&](const auto& category) { return category->categoryId() == wanted; });
    // Without a known category there is nothing to ask for.
    if (found == catagoryArray_.end() || (*found)->joinedCatIds().empty())
        return seriesBackView_->setEnable(false);
    auto category = *found;
    auto point = listCoordinate();
    auto weak = weakAs<HomePageController>();
    NetWork::call(calls::kShopCategoryShops,
                  {.lng = formatted("%lf", point.longitude),
                   .lat = formatted("%lf", point.latitude),
                   .son_cat_id = category->joinedCatIds()},
                  [weak, category](const CallResult<ObjectAnswer<CategoryShop>>& result) {
                      auto page = weak.lock();
                      if (!page || !result.answer()) return;
                      // The flag is cleared only when an answer arrives while the page is alive;
                      // otherwise it stays set until one of the appear methods or netWorkalways
                      // clears it.
                      page->seriesBackView_->setEnable(false);
                      if (auto shop = result.answer()->record)
                          page->toShopDetailWithShopId(category, shop->shop_id);
                  });
}

void HomePageController::toScanVC() {
    auto status = kit::CaptureSession::authorizationStatus();
    // Only a restricted or denied camera stops the scan; a status not yet decided goes on to the
    // scanner.
    if (status == kit::AuthorizationStatus::Restricted || status == kit::AuthorizationStatus::Denied)
        return showToast(kCameraDeniedText, 2.0);
    auto scanner = makePage(kScanningPage);
    // The page becomes the scanner's delegate only when the registry's page is a ScanningPage;
    // either way the page is pushed.
    if (auto page = std::dynamic_pointer_cast<ScanningPage>(scanner))
        page->setDelegate(std::static_pointer_cast<ScannDelegate>(sharedAs<HomePageController>()));
    pushViewController(scanner, true);
}

void HomePageController::didScanWithResult(const std::string& result) {
    // Parses with exceptions off, so text that is not JSON does not throw.
    auto code = readAnswer<ScannedShopCode>(nlohmann::json::parse(result, nullptr, false));
    // Only type 1 is a shop code. Any other type shows a toast and then the raw scanned text in an
    // alert.
    if (code.type_id != 1) {
        showToast(kUnknownCodeText, 2.0);
        std::make_shared<kit::Alert>(result, "", "确定")->show();
        return;
    }
    if (!code.shop_id.isNonEmptyText()) return;
    auto weak = weakAs<HomePageController>();
    std::string id = code.shop_id.text;
    // A scanned shop is first added to the favourites. Only after the answer is an observer told,
    // and the shop opened.
    NetWork::call(calls::kShopFavouriteAdd, {.shop_id = id},
                  [weak, id](const CallResult<MessageAnswer>& result) {
                      auto page = weak.lock();
                      if (!page || !result.answer()) return;
                      kit::NotificationCenter::defaultCenter().post(ShopFavourited{});
                      page->toShopDetailWithShopId(id);
                  });
}

void HomePageController::toMessageCon() {
    pushViewController(makePage(kMessagePage), true);
    // Opening the messages clears the badge at once.
    messageItem_->setBadgeValue("");
}

void HomePageController::myOrder() {
    pushViewController(makePage(kOrderListPage), true);
}

void HomePageController::tomyCounponsController() {
    pushViewController(makePage(kCouponListPage), true);
}

void HomePageController::search() {
    textFieldShouldReturn(*searchBar_);
}

std::optional<bool> HomePageController::textFieldShouldReturn(kit::TextField& field) {
    // Empty text only hides the keyboard. Either way the field is told to return.
    if (!field.text().empty()) {
        auto page = std::make_shared<SearchGoodController>();
        page->setSearchString(field.text());
        pushViewController(page, true);
    }
    Tools::hiddenKeyboard();
    return true;
}

void HomePageController::toShopViewCon() {
    auto page = std::make_shared<ShopViewController>();
    page->setIsTwopage(true);
    pushViewController(page, true);
}

void HomePageController::toShopDetailWithShopId(const std::string& shopId) {
    toShopDetailWithShopId(nullptr, shopId);
}

void HomePageController::toShopDetailWithShopId(const std::shared_ptr<CategoryModel>& category,
                                                const std::string& shopId) {
    auto page = std::make_shared<ShopDetailController>();
    page->setShopId(shopId);
    if (category) page->setCateModel(category);
    hideTabBarAnimated(*this, false);
    // Hides the tab bar before pushing. With no navigation stack the tab bar is still hidden but
    // nothing is pushed.
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}

// ---- the guess-you-like list

int HomePageController::numberOfRows(kit::TableView&, int) {
    return int(shopArray_.size());
}

std::shared_ptr<kit::TableViewCell> HomePageController::cellForRow(kit::TableView& table,
                                                                   kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<GuessYouLikeCell>(
        table.dequeueReusableCell(GuessYouLikeCell::kReuseIdentifier));
    // at() throws on a row past the list, so the row count must come from the same shopArray_.
    cell->loadData(shopArray_.at(std::size_t(indexPath.row)));
    return cell;
}

std::optional<double> HomePageController::heightForRow(kit::TableView&, kit::IndexPath) {
    return GuessYouLikeCell::kRowHeight;
}

void HomePageController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    // Deselects at once, so the row does not stay highlighted after returning.
    table.deselectRow(indexPath, false);
    toShopDetailWithShopId(shopArray_.at(std::size_t(indexPath.row))->shop_id);
}

void HomePageController::didScroll(kit::ScrollView&) {
    // Serves as the outer scroll view's delegate, so any scroll hides the keyboard.
    Tools::hiddenKeyboard();
}

// ---- content

void HomePageController::createView() {
    // The bar entries come first. Each section then starts at the y where the one before it ended,
    // and the pull-to-refresh header goes last because it attaches to scroView_.
    createNavigationEntries();
    double width = kit::Screen::main().bounds().width();
    // The scroll view is 49 points shorter than the screen.
    scroView_ =
        std::make_shared<kit::ScrollView>(kit::Rect(0, 0, width, kit::Screen::main().bounds().height() - 49));
    // A placeholder content height; loadLoveShops sets the real one from the table's bottom.
    scroView_->setContentSize({10, 1000});
    scroView_->setShowsVerticalScrollIndicator(false);
    scroView_->setShowsHorizontalScrollIndicator(false);
    // Casting through TableViewDelegate picks the ScrollViewDelegate base that this interface
    // brings, so this one object answers both scroll and table events.
    scroView_->setDelegate(std::static_pointer_cast<kit::ScrollViewDelegate>(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<HomePageController>())));
    view()->addSubview(scroView_);
    backGroundView_ = std::make_shared<kit::View>(kit::Rect(0, 0, width, 1000));
    scroView_->addSubview(backGroundView_);
    double y = createTopSection(10);
    y = createMiddleSection(y);
    createShopSections(y);
    setrefresh();
}

namespace {

std::shared_ptr<VornTabBarItem> entryItem(const kit::Rect& frame, const char* title, const char* image,
                                          std::function<void()> action) {
    auto item = std::make_shared<VornTabBarItem>(frame);
    item->setTitle(title);
    // The same picture serves as both the selected and the unselected image.
    item->setFinishedSelectedImage(packageImage(image), packageImage(image));
    item->addTarget(kit::ControlEvent::TouchUpInside,
                    [action = std::move(action)](kit::Control&) { action(); });
    return item;
}

std::shared_ptr<kit::Label> headingLabel(const kit::Rect& frame, const char* text) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setTextColor(colorWithHexString("333333"));
    label->setFont(kit::Font::systemFont(15));
    return label;
}

std::shared_ptr<kit::ImageView> iconAt(const kit::Rect& frame, const char* name) {
    auto icon = std::make_shared<kit::ImageView>(frame);
    icon->setContentMode(kit::ContentMode::ScaleAspectFit);
    icon->setImage(packageImage(name));
    return icon;
}

// An advert carousel: a tapped advert opens its activity page (the carousel hands over only adverts
// that carry a link).
std::shared_ptr<CarouselView> advertCarousel(const std::weak_ptr<HomePageController>& weak) {
    auto carousel = CarouselView::initWithFrame({});
    carousel->setBlock([weak](const std::shared_ptr<kit::Object>& item) {
        auto page = weak.lock();
        auto advert = std::dynamic_pointer_cast<BannerModel>(item);
        if (page && advert) page->toWebViewWith(advert);
    });
    return carousel;
}

// A carousel's dots go 10 pt above its bottom edge, over its pictures.
void placePageControl(const CarouselView& carousel) {
    carousel.pageControl()->setCenter({carousel.frame().midX(), carousel.frame().maxY() - 10});
}

std::shared_ptr<kit::View> band(double y, double height) {
    auto view = std::make_shared<kit::View>(kit::Rect(0, y, kit::Screen::main().bounds().width(), height));
    view->setBackgroundColor(colorWithHexString("d8d8d8"));
    return view;
}

}  // namespace

// The bar's scan and message entries and the address bar.
void HomePageController::createNavigationEntries() {
    auto weak = weakAs<HomePageController>();
    // Wraps a member function in a closure that holds the page weakly, so bar items and buttons do
    // not keep the page alive.
    auto act = [weak](void (HomePageController::*entry)()) {
        return [weak, entry] {
            if (auto page = weak.lock()) (page.get()->*entry)();
        };
    };
    kit::TextAttributes white;
    white.font = kit::Font::systemFont(8);
    white.foregroundColor = kit::Color::whiteColor();
    scanItem_ = entryItem({0, 0, 40, 40}, "扫店铺", "sys", act(&HomePageController::toScanVC));
    messageItem_ = entryItem({0, 0, 40, 40}, "消息", "xi", act(&HomePageController::toMessageCon));
    messageItem_->badgeTextColor = kit::Color::clear();
    for (auto& item : {scanItem_, messageItem_}) item->setUnselectedTitleAttributes(white);
    // Stored under kMessageItemName so other code can reach the message item by that name.
    storeToWeakDictionaryWithKey(messageItem_, kMessageItemName);
    navigationItem()->setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(scanItem_));
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(messageItem_));

    // Made here, but added to the navigation bar only in viewWillAppear, once a stack exists.
    addressHeadView_ = AddressHeaderView::initWithFrame();
    addressHeadView_->addtarget(act(&HomePageController::selectAddress));
}

// Search field, orders entry, top carousel and the category grid.
double HomePageController::createTopSection(double y) {
    auto weak = weakAs<HomePageController>();
    searchBar_ = createSearchField();
    // Narrowed by 50 points to leave room for the orders entry, which starts 5 points after the
    // field.
    searchBar_->setFrame({15, y, searchBar_->frame().width() - 50, searchBar_->frame().height()});
    searchBar_->setPlaceholder(kSearchPlaceholder);
    searchBar_->setReturnKeyType(kit::ReturnKeyType::Search);
    searchBar_->setDelegate(std::static_pointer_cast<kit::TextFieldDelegate>(sharedAs<HomePageController>()));
    // Searching runs both from the control's target and from the return key through
    // textFieldShouldReturn.
    addTarget(*searchBar_, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->search();
    });
    backGroundView_->addSubview(searchBar_);
    // Starts 10 points above the field and is 50 points square, so it stands taller than the
    // field.
    buOrder_ = entryItem({searchBar_->frame().maxX() + 5, y - 10, 50, 50}, "订单确认", "syddqr", [weak] {
        if (auto page = weak.lock()) page->myOrder();
    });
    kit::TextAttributes grey;
    grey.font = kit::Font::systemFont(8);
    grey.foregroundColor = colorWithHexString("666666");
    buOrder_->setUnselectedTitleAttributes(grey);
    storeToWeakDictionaryWithKey(buOrder_, kOrderItemName);
    backGroundView_->addSubview(buOrder_);

    carView_ = advertCarousel(weak);
    carView_->setFrame(
        {0, searchBar_->frame().maxY() + 10, carView_->frame().width(), carView_->frame().height()});
    backGroundView_->addSubview(carView_);
    placePageControl(*carView_);
    // Only the top carousel is started here.
    carView_->startAnimation();
    seriesBackView_ = SeriesBackView::initWithFrame();
    setY(*seriesBackView_, carView_->frame().maxY() + 10);
    seriesBackView_->setClickBlock([weak](const std::string& id) {
        if (auto page = weak.lock()) page->toShopWith(id);
    });
    backGroundView_->addSubview(seriesBackView_);
    // The returned bottom is where createMiddleSection begins.
    return seriesBackView_->frame().maxY();
}

// Coupons and lottery buttons.
double HomePageController::createMiddleSection(double y) {
    double width = kit::Screen::main().bounds().width();
    auto line = Tools::createLine();
    setY(*line, y);
    backGroundView_->addSubview(line);
    auto weak = weakAs<HomePageController>();
    struct Entry {
        const char* title;
        void (HomePageController::*action)();
    };
    const Entry entries[] = {{"  优惠券", &HomePageController::tomyCounponsController},
                             {"  游戏抽奖", &HomePageController::gameEvent}};
    for (int i = 0; i < 2; ++i) {
        // Each button is half the screen wide and starts 0.5 below the top line. For y = 300 the
        // buttons span 300.5 to 350.5, the band 350.5 to 360.5, and 360.5 is returned.
        auto button = std::make_shared<kit::Button>(kit::Rect(i * width / 2, y + 0.5, width / 2, 50));
        button->setTitle(entries[i].title);
        button->setTitleColor(kit::Color::gray());
        button->setTitleFont(kit::Font::systemFont(16));
        button->setImage(packageImage(i == 0 ? "领取红包" : "游戏抽奖"));
        button->addTarget(kit::ControlEvent::TouchUpInside,
                          [weak, action = entries[i].action](kit::Control&) {
                              if (auto page = weak.lock()) (page.get()->*action)();
                          });
        backGroundView_->addSubview(button);
    }
    // The divider sits at the screen's middle, 10 points below the buttons' top and 30 tall.
    auto divider = std::make_shared<kit::View>(kit::Rect(width / 2, y + 10, 1, 30));
    divider->setBackgroundColor(colorWithHexString("d8d8d8"));
    backGroundView_->addSubview(divider);
    backGroundView_->addSubview(band(y + 50.5, 10));
    return y + 60.5;
}

// Nearby strip with its heading, lower carousel, guess-you-like heading and list.
double HomePageController::createShopSections(double y) {
    double width = kit::Screen::main().bounds().width();
    auto weak = weakAs<HomePageController>();
    backGroundView_->addSubview(iconAt({15, y + 10, 20, 20}, "00图标集合_16"));
    nearHeading_ = headingLabel({40, y, 120, 40}, kNearShopsHeading);
    nearHeading_->setTag(kNearHeadingTag);
    backGroundView_->addSubview(nearHeading_);
    auto all = headingLabel({width - 100, y, 70, 40}, "所有店铺");
    all->setTextColor(colorWithHexString("9A9A9A"));
    all->setFont(kit::Font::systemFont(14));
    all->setTextAlignment(kit::TextAlignment::Right);
    backGroundView_->addSubview(all);
    backGroundView_->addSubview(iconAt({width - 25, y + 13, 10, 14}, "me_arrow"));
    // A full-width button laid over the heading row, so a tap anywhere on it opens the shop list.
    auto row = std::make_shared<kit::Button>(kit::Rect(0, y, width, 40));
    row->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->toShopViewCon();
    });
    backGroundView_->addSubview(row);
    auto line = Tools::createLine();
    setY(*line, y + 40);
    backGroundView_->addSubview(line);

    shopQueueView_ = ShopQueueView::initWithFrame();
    // Starts 0.5 below the row's bottom line at y + 40.
    setY(*shopQueueView_, y + 40.5);
    shopQueueView_->setBlock([weak](const std::shared_ptr<ShopModel>& shop) {
        if (auto page = weak.lock()) page->toShopDetailWithShopId(shop->shop_id);
    });
    backGroundView_->addSubview(shopQueueView_);
    y = shopQueueView_->frame().maxY();
    backGroundView_->addSubview(band(y + 5, 5));
    bottomCarView_ = advertCarousel(weak);
    bottomCarView_->setFrame({0, y + 10, width, bottomCarView_->frame().height()});
    backGroundView_->addSubview(bottomCarView_);
    placePageControl(*bottomCarView_);
    y = bottomCarView_->frame().maxY();
    backGroundView_->addSubview(band(y, 5));

    backGroundView_->addSubview(iconAt({15, y + 15, 20, 20}, "00图标集合_31"));
    backGroundView_->addSubview(headingLabel({40, y + 5, 120, 40}, "猜你喜欢"));
    auto lower = Tools::createLine();
    setY(*lower, y + 45);
    backGroundView_->addSubview(lower);

    tableView_ =
        std::make_shared<kit::TableView>(kit::Rect(0, y + 50.5, width, 600), kit::TableViewStyle::Plain);
    // Scrolling is off because the outer scroll view moves the whole page, the table included.
    tableView_->setScrollEnabled(false);
    tableView_->setRowHeight(GuessYouLikeCell::kRowHeight);
    tableView_->registerClass(GuessYouLikeCell::kReuseIdentifier,
                              [] { return std::make_shared<GuessYouLikeCell>(); });
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<HomePageController>()));
    tableView_->setDelegate(std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<HomePageController>()));
    backGroundView_->addSubview(tableView_);
    return tableView_->frame().maxY();
}

void HomePageController::setrefresh() {
    auto weak = weakAs<HomePageController>();
    refreshHeader_ = kit::RefreshHeader::attach(*scroView_, [weak] {
        auto page = weak.lock();
        if (!page) return;
        page->requestData();
        // Ends the refresh after kRefreshEndDelay, whether or not the three answers have arrived.
        kit::RunLoop::main().after(kRefreshEndDelay, [weak] {
            if (auto later = weak.lock()) later->refreshHeader_->endRefreshing();
        });
    });
    setRefreshFrames(*refreshHeader_);
}

kit::Coordinate HomePageController::listCoordinate() const {
    auto& user = User::shareInstance();
    // A saved address wins over the device fix. With neither, a default coordinate is used.
    if (auto address = user.addressModel()) return address->coordinate();
    return user.location() ? user.location()->coordinate : kit::Coordinate{};
}

void HomePageController::requestData() {
    auto weak = weakAs<HomePageController>();
    // The three calls are independent, and each answer updates its own part of the page whenever
    // it arrives.
    NetWork::call(calls::kCategoryList, {.cate_one = "0"},
                  answerTo(weak, &HomePageController::loadCategories));
    auto located = User::shareInstance().location();
    kit::Coordinate fix = located ? located->coordinate : kit::Coordinate{};
    // The loved-shops list uses only the device fix, while the near list uses listCoordinate. Both
    // format with "%lg", so 121.4737 is sent as "121.474".
    NetWork::call(calls::kShopLoved,
                  {.lng = formatted("%lg", fix.longitude), .lat = formatted("%lg", fix.latitude)},
                  answerTo(weak, &HomePageController::loadLoveShops));
    auto point = listCoordinate();
    NetWork::call(calls::kShopNearList,
                  {.lng = formatted("%lg", point.longitude),
                   .lat = formatted("%lg", point.latitude),
                   .num = kNearShopCount},
                  answerTo(weak, &HomePageController::loadNearShops));
}

void HomePageController::loadCategories(const CategoryList& categories) {
    catagoryArray_ = categories;
    // The category grid gets the same list that toShopWith later searches.
    seriesBackView_->setdata(catagoryArray_);
}

void HomePageController::loadLoveShops(const ShopList& shops) {
    shopArray_ = shops;
    // An empty list keeps the last frames and only reloads the table.
    if (!shopArray_.empty()) {
        auto frame = tableView_->frame();
        // Allows 120 points per shop, so three shops make the table 360 tall. The scroll content
        // then ends at the table's bottom.
        tableView_->setFrame({frame.x(), frame.y(), frame.width(), 120.0 * double(shopArray_.size())});
        double bottom = tableView_->frame().maxY();
        scroView_->setContentSize({10, bottom});
        // Pushed down by the announcement's height when one is shown, matching showAnnouncement.
        backGroundView_->setFrame({0, labaView_ ? LabaView::kHeight : 0, frame.width(), bottom});
    }
    tableView_->reloadData();
}

void HomePageController::loadNearShops(const ShopList& answer) {
    auto shops = answer;
    // Moves pick-up points to the end and keeps the order within each group.
    std::stable_partition(shops.begin(), shops.end(),
                          [](const auto& shop) { return !shop->isPickUpPoint(); });
    if (!shops.empty()) {
        // The pick-up heading is shown only when every shop is a pick-up point. An empty list
        // keeps the current heading.
        bool onlyPickUp =
            std::all_of(shops.begin(), shops.end(), [](const auto& shop) { return shop->isPickUpPoint(); });
        nearHeading_->setText(onlyPickUp ? kNearPickUpHeading : kNearShopsHeading);
    }
    nearArray_ = std::move(shops);
    shopQueueView_->loadData(nearArray_);
}

// ---- adverts and announcement

void HomePageController::getBannerListWith(const std::shared_ptr<CityModel>& city) {
    // Without a city there is nothing to ask for, and both carousels keep their current adverts.
    if (!city) return;
    CityRequest request{.province_id = city->province_id, .city_id = city->city_id};
    auto weak = weakAs<HomePageController>();
    NetWork::call(calls::kCityPromotion, request, answerTo(weak, &HomePageController::showAnnouncement));
    NetWork::call(calls::kAdList, request, answerTo(weak, &HomePageController::sortAdverts));
}

void HomePageController::showAnnouncement(const ShopPromotion& promotion) {
    const auto& text = promotion.txt;
    bool shown = text.isNonEmptyText();
    double top = shown ? LabaView::kHeight : 0;
    // The content moves down by the bar's height when a text is shown, and back to 0 when there is
    // none.
    if (backGroundView_->frame().y() != top) setY(*backGroundView_, top);
    // Any earlier bar is always removed first, so at most one is on the scroll view.
    if (labaView_) labaView_->removeFromSuperview();
    labaView_ = nullptr;
    if (!shown) return;
    labaView_ = LabaView::initWithTitle(text.text, 1);
    scroView_->addSubview(labaView_);
}

void HomePageController::sortAdverts(const Adverts& adverts) {
    // With no list, both carousels keep their current adverts.
    if (!adverts) return;
    std::vector<std::shared_ptr<BannerModel>> top, lower;
    bool anySplash = false;
    for (const auto& advert : *adverts) {
        // Carousel adverts go to the top, lower or lottery slot by place; the last lottery advert
        // in the list wins. Each pop-up advert goes to createBanerView, and splash adverts are
        // stored by place.
        auto type = advert->typeCode(), place = advert->placeCode();
        if (type == BannerModel::kTypeCarousel && place == BannerModel::kPlaceTop)
            top.push_back(advert);
        else if (type == BannerModel::kTypeCarousel && place == BannerModel::kPlaceLower)
            lower.push_back(advert);
        else if (type == BannerModel::kTypeCarousel && place == BannerModel::kPlaceLottery)
            gameModel_ = advert;
        else if (type == BannerModel::kTypePopUp)
            createBanerView(advert);
        else if (type == BannerModel::kTypeSplash) {
            anySplash = true;
            splashStore_->store(place, advert->pic);
        }
    }
    // With no splash advert in the list, every stored splash is cleared.
    if (!anySplash) splashStore_->clear();
    // Both carousels are replaced even when their lists are empty.
    carView_->setData(top);
    bottomCarView_->setData(lower);
}

namespace {

// Whether "acts" says the customer already took part in the advert's activity.
bool activityDone(const BannerModel& advert) {
    // acts is a dictionary keyed by activity id; a non-empty text under the advert's id counts as
    // taken part.
    auto acts = kit::UserDefaults::standard().objectForKey(kActsKey);
    return acts.is_object() && ServerValue::isNonEmptyText(ServerValue::member(acts, advert.activityId()));
}

}  // namespace

void HomePageController::createBanerView(const std::shared_ptr<BannerModel>& advert) {
    // Needs a known city and an activity not yet done.
    if (!cityModel_ || activityDone(*advert)) return;
    // Recorded before the other checks, so the pop-up's tap and toWebViewWith(nullptr) open
    // whatever model_ holds then. Each later pop-up advert that passes the first check replaces
    // it.
    model_ = advert;
    auto shell = shellView();
    // At most one pop-up per page life, and only when logged in and the shell exists.
    if (!isShowBanView_ || !User::shareInstance().isLogin() || !shell) return;
    isShowBanView_ = false;
    auto window = WeakDictionary::objectForKey<kit::View>(kWindowName);
    auto screen = kit::Screen::main().bounds();
    // Covers the window when one is stored under kWindowName, else the screen.
    auto layer = std::make_shared<kit::View>(window ? window->bounds() : screen);
    layer->setBackgroundColor(kit::Color::black().withAlpha(0.6));
    layer->setTag(kPopUpTag);
    auto weak = weakAs<HomePageController>();
    auto close = std::make_shared<kit::Button>(kit::Rect(screen.width() - 60, 55, 30, 50));
    close->setBackgroundImage(packageImage("GBAN"));
    close->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->removeBanView();
    });
    // The picture is inset 15 points from each side and centred vertically. On a 667-point screen
    // it is 467 tall and starts at y 100.
    double height = screen.height() - 200;
    auto picture = std::make_shared<kit::ImageView>(
        kit::Rect(15, (screen.height() - height) / 2, screen.width() - 30, height));
    setCornerRadius(*picture, 10);
    picture->setUserInteractionEnabled(true);
    kit::RemoteImage::setImage(picture, advert->pic);

    picture->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](auto&) {
        if (auto page = weak.lock()) page->toWebViewWith(nullptr);
    }));
    layer->addSubview(picture);
    layer->addSubview(close);
    shell->addSubview(layer);
    // Held weakly; the shell owns the layer.
    popUpLayer_ = layer;
}

void HomePageController::removeBanView() {
    // Does nothing once the layer is gone.
    if (auto layer = popUpLayer_.lock()) layer->removeFromSuperview();
}

void HomePageController::toWebViewWith(const std::shared_ptr<BannerModel>& advert) {
    // A null advert means the stored pop-up advert. With neither, nothing opens.
    auto shown = advert ? advert : model_;
    if (!shown) return;
    auto page = std::make_shared<WebViewController>();
    if (shown->placeCode() == BannerModel::kPlaceLottery) page->setMyTitle(kLotteryTitle);
    page->setModel(shown);
    page->setIsShowTabBar(true);
    // Removes any pop-up before pushing, so it is not left over the page when returning.
    removeBanView();
    pushViewController(page, true);
}

void HomePageController::gameEvent() {
    // The lottery entry opens the lottery advert that sortAdverts stored last. Without one it
    // shows a toast.
    if (gameModel_) return toWebViewWith(gameModel_);
    showToast(kNoLotteryText, 2.0);
}

}  // namespace qb
