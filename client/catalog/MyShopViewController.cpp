/*
 * Shows the customer's favourite shops as one-row sections. viewDidLoad builds the views,
 * subscribes to shop broadcasts and adds the pull-to-refresh header. The first viewWillAppear asks
 * for the position; a position fix leads to getMyShopList. The answer then passes through loadData
 * and resolvingResponseObject into MyShopManager, which measures the distances before the table
 * reloads. Swipe deletions and unfavourite broadcasts both end in removeRecord, so that shopLists
 * and the table's sections shrink together.
 */
#include "client/catalog/MyShopViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/MyShopTableCell.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailController.h"
#include "client/core/QBLocationServie.h"
#include "client/core/RefreshFrames.h"
#include "client/core/RegistryNames.h"
#include "client/core/ShowHUD.h"
#include "client/core/TabShell.h"
#include "client/core/WeakDictionary.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/services/LocationManager.h"

namespace qb {

KIT_REGISTER_CLASS(MyShopViewController)

namespace {

constexpr double kBarBottom = 64;
constexpr double kPictureSide = 118;
constexpr double kPictureLift = 100;
constexpr double kTextGap = 10;
constexpr double kTextHeight = 30;
const kit::Color kPageColor = kit::Color::rgb255(237, 237, 237);

void toast(const std::string& text) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, MyShopViewController::kToastSeconds,
                                          WeakDictionary::objectForKey<kit::View>(kWindowName));
}

}  // namespace

MyShopViewController::~MyShopViewController() {
    // The table may be held elsewhere, so its links back to this page are cleared here rather than
    // left pointing at a destroyed controller.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
    kit::log(kReleasedLog);
}

MyShopManager& MyShopViewController::shopManager() {
    // Created on first use, so every path (the list, removals, the table callbacks) shares one
    // list.
    if (!shopManager_) shopManager_ = std::make_unique<MyShopManager>();
    return *shopManager_;
}

// ---- set-up

void MyShopViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The table is placed explicitly below kBarBottom in layoutViews, so automatic inset
    // adjustment is turned off.
    setAutomaticallyAdjustsScrollViewInsets(false);
    setTitle(kTitle);
    view()->setBackgroundColor(kPageColor);
    makeViews();
    // Only the instance without its own back button hides the back item.
    if (!isHiddenBackBu_) hiddenBackItem();
    // This must come after makeViews, because setrefresh attaches to tableView_ and the observers
    // reload into it.
    observe();
    setrefresh();
}

// Picture and text first, so that the list covers them while it is shown.
void MyShopViewController::makeViews() {
    shopImage_ = std::make_shared<kit::ImageView>(packageImage("shop_icon_big"));
    alertLabel_ = std::make_shared<kit::Label>();
    alertLabel_->setText(kEmptyText);
    alertLabel_->setFont(kit::Font::systemFont(16));
    alertLabel_->setTextColor(kit::Color::gray());
    alertLabel_->setTextAlignment(kit::TextAlignment::Center);
    tableView_ = std::make_shared<kit::TableView>(kit::Rect(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kPageColor);
    tableView_->registerClass(MyShopTableCell::kReuseIdentifier,
                              [] { return std::make_shared<MyShopTableCell>(); });
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<MyShopViewController>()));
    tableView_->setDelegate(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<MyShopViewController>()));
    for (const auto& part :
         std::initializer_list<std::shared_ptr<kit::View>>{shopImage_, alertLabel_, tableView_})
        view()->addSubview(part);
}

void MyShopViewController::observe() {
    auto weak = weakAs<MyShopViewController>();
    auto& center = kit::NotificationCenter::defaultCenter();
    // Each observer holds the page only weakly, so a broadcast that arrives after the page is gone
    // does nothing.
    auto reload = [weak](const auto&) {
        if (auto page = weak.lock()) page->getMyShopList();
    };
    center.addObserver<ShopFavourited>(weak, reload);
    center.addObserver<MyShopsChanged>(weak, reload);
    // An unfavourite broadcast removes the row locally instead of fetching the list again.
    center.addObserver<ShopUnfavourited>(weak, [weak](const ShopUnfavourited& removed) {
        if (auto page = weak.lock()) page->deleteMyShopWithShopId(removed.shopId);
    });
}

void MyShopViewController::setrefresh() {
    auto weak = weakAs<MyShopViewController>();
    // The refresh header always ends after kRefreshSeconds, whether or not the list answer has
    // arrived.
    refreshHeader_ = kit::RefreshHeader::attach(*tableView_, [weak] {
        if (auto page = weak.lock()) page->getMyShopList();
        kit::RunLoop::main().after(kRefreshSeconds, [weak] {
            if (auto page = weak.lock()) page->refreshHeader_->endRefreshing();
        });
    });
    setRefreshFrames(*refreshHeader_);
}

void MyShopViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (!isHiddenBackBu_) showTabBarAnimated(*this, true);
    layoutViews();
    // The flag is set before asking, so the position is requested only once in the page's life,
    // even when permission is refused or the lookup fails.
    if (locationCoordinate_) return;
    locationCoordinate_ = true;
    locationUserCoordinate();
}

void MyShopViewController::layoutViews() {
    auto bounds = view()->bounds();
    // The table starts under the top bar and covers the empty-state picture and text, which
    // makeViews added first.
    tableView_->setFrame({0, kBarBottom, bounds.width(), bounds.height() - kBarBottom});
    shopImage_->setFrame({0, 0, kPictureSide, kPictureSide});
    shopImage_->setCenter({bounds.midX(), bounds.midY() - kPictureLift});
    alertLabel_->setFrame({0, shopImage_->frame().maxY() + kTextGap, bounds.width(), kTextHeight});
}

// ---- position and list

void MyShopViewController::locationUserCoordinate() {
    // Without permission, only the toast appears and no list is fetched from here; a pull or a
    // broadcast still fetches one.
    if (kit::LocationManager::shared().authorizationStatus() != kit::AuthorizationStatus::Authorized)
        return toast(kNotAllowedText);
    auto weak = weakAs<MyShopViewController>();
    QBLocationServie::sharedLocationService().locationCoordinateSuccess(
        [weak](const kit::Location& location) {
            auto page = weak.lock();
            if (!page) return;
            page->location_ = location;
            page->getMyShopList();
        },
        [](const kit::ServiceError&) { toast(kLocationFailedText); });
}

void MyShopViewController::requestData() {
    getMyShopList();
}

void MyShopViewController::getMyShopList() {
    auto weak = weakAs<MyShopViewController>();
    // A call that yields no answer leaves the page as it was.
    NetWork::call(calls::kShopFavourites, {}, [weak](const CallResult<MyShopManager::Answer>& result) {
        auto page = weak.lock();
        if (page && result.answer()) page->loadData(*result.answer());
    });
}

void MyShopViewController::loadData(const MyShopManager::Answer& data) {
    // A list shows the table. A null answer hides the table, uncovering the empty-state picture
    // and text. Any other answer changes nothing.
    if (data.answer) {
        resolvingResponseObject(*data.answer);
        tableView_->setHidden(false);
    } else if (data.isNull) {
        tableView_->setHidden(true);
    }
}

void MyShopViewController::resolvingResponseObject(MyShopManager::ShopList list) {
    // Without a position fix, distances are measured from a default-constructed Coordinate.
    kit::Coordinate at = location_ ? location_->coordinate : kit::Coordinate{};
    std::weak_ptr<kit::TableView> table = tableView_;
    // The callback holds the table only weakly, so a page released meanwhile is not kept alive
    // just to reload.
    shopManager().modelWithObject(std::move(list), at, [table] {
        if (auto shown = table.lock()) shown->reloadData();
    });
}

// ---- removing

void MyShopViewController::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                                              kit::IndexPath indexPath) {
    if (style == kit::TableViewCellEditingStyle::Delete) deleteMyShopWithIndexPath(indexPath);
}

void MyShopViewController::deleteMyShopWithIndexPath(kit::IndexPath indexPath) {
    const auto& shops = shopManager().shopLists();
    // A section outside the current list is ignored before anything goes to the server.
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= shops.size()) return;
    // Held weakly, so the answer can tell that the record has been dropped meanwhile, and then
    // removes nothing.
    std::weak_ptr<MyShopModel> swiped = shops[std::size_t(indexPath.section)];
    auto weak = weakAs<MyShopViewController>();
    NetWork::call(calls::kShopFavouriteDelete, {.shop_id = swiped.lock()->shop_id.text},
                  [weak, swiped](const CallResult<MessageAnswer>& result) {
                      auto page = weak.lock();
                      auto shop = swiped.lock();
                      if (!page || !shop || !result.answer() || !result.answer()->isOk()) return;
                      // The list may have been rebuilt meanwhile: only the swiped record goes.
                      const auto& shops = page->shopManager().shopLists();
                      // The record is found again by pointer, not by the swiped index, since
                      // removals or reloads may have shifted the positions.
                      auto found = std::find(shops.begin(), shops.end(), shop);
                      if (found != shops.end())
                          page->removeRecord(std::size_t(found - shops.begin()),
                                             kit::TableViewRowAnimation::Right);
                  });
}

void MyShopViewController::deleteMyShopWithShopId(const std::string& shopId) {
    // The broadcast's id text is turned into an integer and compared with each shop's integer id
    // value.
    long long wanted = ServerValue::integer(nlohmann::json(shopId));
    const auto& shops = shopManager().shopLists();
    auto found = std::find_if(shops.begin(), shops.end(), [wanted](const std::shared_ptr<MyShopModel>& shop) {
        return shop->shop_id.value == wanted;
    });
    if (found != shops.end())
        removeRecord(std::size_t(found - shops.begin()), kit::TableViewRowAnimation::Fade);
}

void MyShopViewController::removeRecord(std::size_t index, kit::TableViewRowAnimation animation) {
    auto& shops = shopManager().shopLists();
    // The record is erased before deleteSections, so numberOfSections already gives the smaller
    // count when the table removes the section.
    shops.erase(shops.begin() + std::ptrdiff_t(index));
    tableView_->deleteSections({int(index)}, animation);
    if (shops.empty()) tableView_->setHidden(true);
}

// ---- the list

int MyShopViewController::numberOfSections(kit::TableView&) {
    // Each shop is its own section with one row, which is why the index paths use `section` and
    // not `row`.
    return int(shopManager().shopLists().size());
}

std::shared_ptr<kit::TableViewCell> MyShopViewController::cellForRow(kit::TableView& table,
                                                                     kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<MyShopTableCell>(
        table.dequeueReusableCell(MyShopTableCell::kReuseIdentifier));
    cell->layoutWithModel(shopManager().shopLists().at(std::size_t(indexPath.section)));
    return cell;
}

std::shared_ptr<kit::View> MyShopViewController::viewForHeader(kit::TableView& table, int) {
    // A blank band in the page colour, which makes the gap between two cards.
    auto gap = std::make_shared<kit::View>(kit::Rect(0, 0, table.bounds().width(), kGapHeight));
    gap->setBackgroundColor(kPageColor);
    return gap;
}

void MyShopViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& shops = shopManager().shopLists();
    if (std::size_t(indexPath.section) >= shops.size()) return;
    const auto& shop = shops[std::size_t(indexPath.section)];
    // A pick-up point does not open a shop page.
    if (shop->isPickUpPoint()) return;
    auto page = std::make_shared<ShopDetailController>();
    page->setShopId(shop->shop_id.text);

    pushViewController(page, true);
}

// The card gaps scroll away with the cards instead of sticking at the top.
void MyShopViewController::didScroll(kit::ScrollView& scrollView) {
    double y = scrollView.contentOffset().y;
    // A negative offset is a pull on the refresh header and is left alone.
    if (y < 0) return;
    auto inset = scrollView.contentInset();
    // The top inset follows the offset up to the gap height: an offset of 4 gives -4, and an
    // offset of 25 gives -10.
    inset.top = -std::min(y, kGapHeight);
    scrollView.setContentInset(inset);
}

void MyShopViewController::back() {
    popViewControllerIsShowTabBar(isHiddenBackBu_);
}

}  // namespace qb
