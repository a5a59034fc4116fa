/*
 * Runs the shop list page. It fetches shops either near the customer's stored position or for a
 * city area picked on the city list, and splits them into three kind lists. It shows one kind at a
 * time in a table whose section header is the kind switch strip. Every data-source and delegate
 * method reads the current kind through listOf(shopDataType_), and checkType is the only place
 * that changes that kind for a list with shops. viewWillAppear steps the isChange_ state that the
 * city list callback and changeSelectBu also read. Timers, observers, buttons and network answers
 * capture the page weakly, so they do nothing once it is gone.
 */
#include "client/catalog/ShopViewController.h"

#include <nlohmann/json.hpp>

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopListCell.h"
#include "client/core/RefreshFrames.h"
#include "client/core/TabShell.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "client/location/BMapNavigateViewController.h"
#include "client/location/CityListViewController.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(ShopViewController)

namespace {

constexpr double kEmptyViewY = 114;
constexpr double kEmptyViewShortening = 50;
constexpr double kEmptyPictureSide = 150;
constexpr double kEmptyPictureLift = 100;
constexpr double kTopButtonRightRoom = 50;
constexpr double kTopButtonBottomRoom = 100;
constexpr double kTitleFontSize = 14;
const kit::Color kTableColor = kit::Color::rgb255(230, 230, 230);

kit::Size screenSize() {
    return kit::Screen::main().bounds().size;
}

std::string cityTitle(const std::string& city) {
    return city + "▼";
}

}  // namespace

// Unhooks the page from the table, so the table no longer refers to it as data source or delegate.
ShopViewController::~ShopViewController() {
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
    kit::log(kReleasedLog);
}

// ---- set-up

void ShopViewController::createView() {
    // The page holds the strip strongly and the strip holds this block, so the block captures the
    // page weakly to avoid a reference cycle.
    shopVipBackView_ = ShopVipBackView::initWithFrame();
    auto weak = weakAs<ShopViewController>();
    shopVipBackView_->setBlock([weak](int kind) {
        if (auto page = weak.lock()) page->checkType(kind);
    });
    // Must come before the top button, which is built around tableView_.
    makeTableView();
    topBu_ = TopButton::initWithFrame({}, tableView_);
    topBu_->setOffsetY(kRestingOffsetY);
    auto frame = topBu_->frame();
    // Pins the button to the bottom right corner: on a 375×667 screen its origin is (325, 567).
    topBu_->setFrame({screenSize().width - kTopButtonRightRoom, screenSize().height - kTopButtonBottomRoom,
                      frame.width(), frame.height()});
    view()->addSubview(topBu_);
}

void ShopViewController::makeTableView() {
    auto size = screenSize();
    // With a tab bar (the tab's own page) the table is 49 shorter than the screen, for example 618
    // on a 667 screen; the pushed copy has no tab bar and gets the full 667.
    double height = size.height - kTabBarHeight + (isTwopage_ ? kTabBarHeight : 0);
    tableView_ =
        std::make_shared<kit::TableView>(kit::Rect(0, 0, size.width, height), kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(kTableColor);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->registerClass(ShopListCell::kReuseIdentifier,
                              [] { return std::make_shared<ShopListCell>(); });
    // sharedAs needs the page to be owned by a shared pointer already, so this runs after
    // construction, from createView.
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<ShopViewController>()));
    tableView_->setDelegate(std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<ShopViewController>()));
    view()->addSubview(tableView_);
}

void ShopViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The tab's own page has nothing to go back to.
    if (!isTwopage_) hiddenBackItem();
    // setrefresh dereferences tableView_, so createView must already have built the table.
    setrefresh();
    requestData();
    auto weak = weakAs<ShopViewController>();
    // Any ShopViewRefresh notification reloads the nearby list, whatever state the address
    // question is in.
    kit::NotificationCenter::defaultCenter().addObserver<ShopViewRefresh>(weak,
                                                                          [weak](const ShopViewRefresh&) {
                                                                              if (auto page = weak.lock())
                                                                                  page->requestData();
                                                                          });
    makeCityButton();
    setTitleWithFont(User::shareInstance().distrct().value_or(""), kit::Font::systemFont(kTitleFontSize));
}

// A pull only shows that something happens; the load-more moves on to the next kind.
void ShopViewController::setrefresh() {
    auto weak = weakAs<ShopViewController>();
    refreshHeader_ = kit::RefreshHeader::attach(*tableView_, [weak] {
        // The header runs no request: it only stops spinning after kRefreshSeconds.
        kit::RunLoop::main().after(kRefreshSeconds, [weak] {
            if (auto page = weak.lock()) page->refreshHeader_->endRefreshing();
        });
    });
    setRefreshFrames(*refreshHeader_);
    // Pulling past the bottom never loads more rows. After kLoadMoreSeconds it moves the switch on
    // to another kind instead.
    loadMoreFooter_ = kit::LoadMoreFooter::attach(*tableView_, [weak] {
        kit::RunLoop::main().after(kLoadMoreSeconds, [weak] {
            auto page = weak.lock();
            if (!page) return;
            page->loadMoreFooter_->endRefreshing();
            page->changeSelectBu();
        });
    });
}

void ShopViewController::makeCityButton() {
    // An 80×40 title in the navigation bar, right-aligned, showing the stored city followed by ▼.
    cityBtn_ = std::make_shared<kit::Button>(kit::Rect(0, 0, 80, 40), kit::ButtonType::System);
    cityBtn_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    cityBtn_->setTitleColor(kit::Color::whiteColor());
    cityBtn_->setTitle(cityTitle(User::shareInstance().city()));
    auto weak = weakAs<ShopViewController>();
    cityBtn_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->cityButtonClick();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(cityBtn_));
}

// ---- appearing and the address question

void ShopViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The pushed copy hides the tab bar without animation, and the tab's own page shows it again
    // with animation.
    if (isTwopage_)
        hideTabBarAnimated(*this, false);
    else
        showTabBarAnimated(*this, true);
    // Traced from the start: Nearby asks the question. Choosing a city sets AreaChosen, and the
    // return from the city list turns that into AreaShown, keeping the area list. The next
    // appearance falls to default, which restores the address, reloads the nearby list and sets
    // Nearby, so the question comes back the time after.
    switch (isChange_) {
        case Nearby:
            askAddress();
            setTitleWithFont(User::shareInstance().distrct().value_or(""),
                             kit::Font::systemFont(kTitleFontSize));
            break;
        case AreaChosen:
            isChange_ = AreaShown;
            break;
        default:
            // Any value other than Nearby or AreaChosen lands here.
            showCurrentAddress();
            requestData();
            isChange_ = Nearby;
            break;
    }
}

void ShopViewController::askAddress() {
    // "附近店铺" keeps the nearby list; the question comes back at the next appearance.
    auto alert = kit::View::make<kit::Alert>(kAddressQuestion, "", kNearbyAnswer);
    // Only this answer leaves the nearby list: it opens the city list, whose choice comes back
    // through cityListSelected.
    alert->addButton(kElsewhereAnswer, [weak = weakAs<ShopViewController>()] {
        if (auto page = weak.lock()) page->cityButtonClick();
    });
    alert->setTag(kAddressAlertTag);
    alert->show();
}

void ShopViewController::showCurrentAddress() {
    cityBtn_->setTitle(cityTitle(User::shareInstance().city()));
    setTitleWithFont(User::shareInstance().distrct().value_or(""), kit::Font::systemFont(kTitleFontSize));
}

// ---- loading

void ShopViewController::requestData() {
    const auto& location = User::shareInstance().location();
    // Without a stored location the request is sent with a default-constructed coordinate.
    kit::Coordinate at = location ? location->coordinate : kit::Coordinate{};
    auto weak = weakAs<ShopViewController>();
    NetWork::call(
        calls::kShopNearList,
        {.lng = kit::format("%lg", at.longitude), .lat = kit::format("%lg", at.latitude), .num = kNearCount},
        showShops(weak));
}

void ShopViewController::requestAreaShops(const std::string& cityId, const std::string& areaId) {
    // Missing ids from the city list arrive here as empty strings and are sent that way.
    NetWork::call(calls::kShopAreaShops, {.city_id = cityId, .area_id = areaId},
                  showShops(weakAs<ShopViewController>()));
}

// Anything but a list reads as no shops.
std::function<void(const CallResult<ShopViewController::ShopList>&)> ShopViewController::showShops(
    const std::weak_ptr<ShopViewController>& weak) {
    // A gone page or a result without an answer does nothing, so the rows already shown stay.
    return [weak](const CallResult<ShopList>& result) {
        auto page = weak.lock();
        if (page && result.answer()) page->loadData(*result.answer());
    };
}

void ShopViewController::loadData(const ShopList& shops) {
    // All three lists are emptied first, so a new answer replaces the old shops rather than adding
    // to them.
    for (auto* list : {&VipArray_, &norArray_, &daiShouArray_}) list->clear();
    for (const auto& shop : shops) {
        switch (shop->kind()) {
            case ShopModel::kVipShop:
                VipArray_.push_back(shop);
                break;
            case ShopModel::kOrdinaryShop:
                norArray_.push_back(shop);
                break;
            case ShopModel::kPickUpPoint:
                daiShouArray_.push_back(shop);
                break;
            default:
                break;  // a kind the app does not know is not shown
        }
    }
    // Example: no VIP shops and three ordinary ones selects Ordinary. setIndex runs the strip's
    // block, which calls checkType, and checkType does the reload, so the early return skips the
    // empty fallback below.
    for (int kind : {Vip, Ordinary, PickUp})
        if (!listOf(kind).empty()) return shopVipBackView_->setIndex(kind);
    // With every list empty the table shows the pick-up list's zero rows under the cover. The
    // strip's highlighted button is left as it was.
    shopDataType_ = PickUp;
    tableView_->reloadData();
    showEmpty();
}

const ShopViewController::ShopList& ShopViewController::listOf(int kind) const {
    if (kind == Vip) return VipArray_;
    if (kind == Ordinary) return norArray_;
    return daiShouArray_;
}

// A kind shows from its top: the offset of a longer list would leave a shorter one out of sight.
void ShopViewController::checkType(int kind) {
    shopDataType_ = kind;
    // The cover follows the list of the chosen kind, which also turns scrolling off or back on.
    if (listOf(kind).empty())
        showEmpty();
    else
        hiddenEmpty();
    tableView_->reloadData();
    tableView_->setContentOffset({0, -tableView_->contentInset().top}, false);
}

void ShopViewController::changeSelectBu() {
    // While an area list is waiting for the city list to close, a load-more does not move the
    // switch.
    if (isChange_ == AreaChosen) return;
    int tag = shopVipBackView_->selectBu()->tag() - ShopVipBackView::kFirstTag;
    // Tags start at kFirstTag, so tag 101 reads as 1 (Ordinary) and next becomes 2. The last
    // button wraps to 0.
    int next = tag == ShopVipBackView::kButtonCount - 1 ? 0 : tag + 1;
    // Twice past an empty kind at most: with all three empty the third one is shown empty.
    for (int step = 0; step < 2; ++step)
        if (listOf(next).empty()) next = (next + 1) % ShopVipBackView::kButtonCount;
    // Example: on Ordinary with an empty pick-up list, next goes from 2 to 0 and VIP is selected.
    shopVipBackView_->setIndex(next);
}

void ShopViewController::showEmpty() {
    tableView_->setScrollEnabled(false);
    // Scrolling is turned off even when the cover is already showing. The early return keeps a
    // second cover from being stacked on the first.
    if (auto shown = emptyView_.lock(); shown && shown->superview()) return;
    auto size = screenSize();
    // On a 667-high screen the cover starts at y 114 and is 617 high, and the 150-point picture is
    // centred 100 above its middle, at y 208.5 inside the cover.
    auto empty = std::make_shared<kit::View>(
        kit::Rect(0, kEmptyViewY, size.width, size.height - kEmptyViewShortening));
    empty->setBackgroundColor(kit::Color::whiteColor());
    empty->setTag(kEmptyViewTag);
    auto picture = std::make_shared<kit::ImageView>(packageImage(kEmptyPicture));
    picture->setFrame({0, 0, kEmptyPictureSide, kEmptyPictureSide});
    picture->setCenter({empty->bounds().midX(), empty->bounds().midY() - kEmptyPictureLift});
    empty->addSubview(picture);
    view()->addSubview(empty);
    // Kept weakly: once removed from the view, the cover is gone and the lock above fails.
    emptyView_ = empty;
}

void ShopViewController::hiddenEmpty() {
    tableView_->setScrollEnabled(true);
    if (auto empty = emptyView_.lock()) empty->removeFromSuperview();
}

// ---- the table

int ShopViewController::numberOfRows(kit::TableView&, int) {
    // The section is ignored, so any section reports the row count of the current kind.
    return int(listOf(shopDataType_).size());
}

std::shared_ptr<kit::TableViewCell> ShopViewController::cellForRow(kit::TableView& table,
                                                                   kit::IndexPath indexPath) {
    // The cast relies on the identifier being registered in makeTableView with a factory for
    // ShopListCell.
    auto cell =
        std::static_pointer_cast<ShopListCell>(table.dequeueReusableCell(ShopListCell::kReuseIdentifier));
    // The cell reports back to the page, which is how a cell's locationWith reaches this
    // controller.
    cell->setDelegate(std::static_pointer_cast<ShopListCellDelegate>(sharedAs<ShopViewController>()));
    // at() throws if the table asks for a row beyond the current kind's list.
    cell->loadData(listOf(shopDataType_).at(std::size_t(indexPath.row)));
    return cell;
}

std::optional<double> ShopViewController::heightForRow(kit::TableView&, kit::IndexPath) {
    return ShopListCell::kRowHeight;
}

std::optional<double> ShopViewController::heightForHeader(kit::TableView&, int section) {
    // Section 0 is the strip's 50-high header. Other sections get 0.1 rather than 0.
    return section == 0 ? ShopVipBackView::kHeight : kSecondHeaderHeight;
}

std::shared_ptr<kit::View> ShopViewController::viewForHeader(kit::TableView&, int section) {
    return section == 0 ? shopVipBackView_ : nullptr;
}

// Pick-up points cannot be highlighted, and didSelectRow opens no page for them. A row past the
// end is refused.
std::optional<bool> ShopViewController::shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& list = listOf(shopDataType_);
    if (std::size_t(indexPath.row) >= list.size()) return false;
    return !list[std::size_t(indexPath.row)]->isPickUpPoint();
}

void ShopViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    const auto& list = listOf(shopDataType_);
    if (std::size_t(indexPath.row) >= list.size()) return;
    const auto& shop = list[std::size_t(indexPath.row)];
    if (!shop->isPickUpPoint()) toShopDetailWithShopId(shop->shop_id);
}

void ShopViewController::didScroll(kit::ScrollView& scrollView) {
    // The scroll-to-top button shows only once the table is scrolled further down than its resting
    // offset of -64.
    if (scrollView.contentOffset().y > kRestingOffsetY)
        topBu_->show();
    else
        topBu_->hidden();
}

// ---- other pages

void ShopViewController::toShopDetailWithShopId(const std::string& shopId) {
    auto page = std::make_shared<ShopDetailController>();
    page->setShopId(shopId);
    pushViewController(page, true);
}

void ShopViewController::locationWith(const std::shared_ptr<ShopModel>& shop) {
    auto route = std::make_shared<BMapNavigateViewController>();
    // The end point is built latitude first, then longitude.
    route->setEndCoordinate({shop->latitude(), shop->longitude()});
    route->setIsShowTabbar(true);
    route->setShopCity(shop->city_name);

    pushViewController(route, true);
}

void ShopViewController::cityButtonClick() {
    auto page = std::make_shared<CityListViewController>();
    page->setDelegate(
        std::static_pointer_cast<CityListViewControllerDelegate>(sharedAs<ShopViewController>()));
    pushViewController(page, true);
}

void ShopViewController::cityListSelected(CityListViewController&,
                                          const std::map<std::string, std::string>& regionInfo) {
    // A key missing from the region map reads as an empty string.
    auto value = [&](const char* key) {
        auto found = regionInfo.find(key);
        return found == regionInfo.end() ? std::string() : found->second;
    };
    setTitle(value(CityListViewController::kAreaNameKey));
    // Set before the city list closes, so the next viewWillAppear keeps this area list instead of
    // asking again.
    isChange_ = AreaChosen;
    cityBtn_->setTitle(cityTitle(value(CityListViewController::kCityNameKey)));
    requestAreaShops(value(CityListViewController::kCityIdKey), value(CityListViewController::kAreaIdKey));
}

void ShopViewController::back() {
    // The page leaves with the tab bar shown again.
    popViewControllerIsShowTabBar(true);
}

}  // namespace qb
