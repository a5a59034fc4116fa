/*
 * The shop page stacks a carousel, the shop header, the series buttons and the category chips as
 * subviews at the top of the goods grid. The grid's first section header is tall enough to leave
 * room for them. viewDidLoad builds the header and the search field. requestData builds the
 * stacked views once and then loads the goods through a data manager. goodsLoaded fills the grid,
 * the series buttons and the chips from it. The grid's sections are the manager's classes for the
 * selected series. The search field is added to the navigation bar, shown and hidden as the page
 * appears and disappears, and removed when the page is destroyed.
 */
#include "client/catalog/ShopDetailController.h"

#include <nlohmann/json.hpp>

#include "client/catalog/DetailSeriView.h"
#include "client/catalog/GoodCell.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/GoodSectionFooter.h"
#include "client/catalog/GoodSectionHeader.h"
#include "client/catalog/GoodsAddress.h"
#include "client/catalog/GoodsGrid.h"
#include "client/catalog/InShopSearchController.h"
#include "client/catalog/MyShopViewController.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopCarView.h"
#include "client/catalog/ShopHeadView.h"
#include "client/catalog/WaterCateGoryView.h"
#include "client/core/CartPage.h"
#include "client/core/RefreshFrames.h"
#include "client/core/ShowHUD.h"
#include "client/core/TabShell.h"
#include "client/core/WebViewController.h"
#include "client/data/BannerModel.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/location/BMapNavigateViewController.h"
#include "client/ui/CarouselView.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/FastCreate.h"
#include "client/ui/SetRect.h"
#include "client/ui/UIRectEdge.h"
#include "client/ui/WxHxD.h"
#include "client/ui/ZwEasing.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(ShopDetailController)

namespace {

// The cart bar sits 80 + 64 above the screen's bottom.
constexpr double kCartBarBottomRoom = 64;
constexpr double kSearchFieldX = 50;
constexpr double kSearchFieldNarrowing = 40;
constexpr double kSearchFieldDrop = 5;
constexpr double kCarouselPageControlY = 104;
// The header as the grid's sums count it, whether or not it grew for a notice.
constexpr double kCountedHeaderHeight = ShopHeadView::kHeight;
// The goods start under the carousel, chips, header, series view and 40 more, which
// heightForHeader adds up for section 0.
constexpr double kFirstHeaderExtra = kCountedHeaderHeight + SeriesBackView::kHeight + 40;
constexpr double kShopGridSpacing = GoodsGrid::kSpacing;
constexpr double kLoadMoreLift = 64 + 40;

// The tile: half the screen less the gaps, and the info panel under a square picture.
kit::Size itemSize() {
    // A 320-wide screen gives 145 × 250 tiles.
    return {WxHxD::screenWidth() / 2 - 15, WxHxD::screenWidth() / 2 + 90};
}

void showToast(const std::string& text) {
    ShowHUD::showOnlyCustomInfoWithString(text, nullptr, 2.0, ShowHUD::shellHostView());
}

}  // namespace

ShopDetailController::ShopDetailController()
    : carView_(CarouselView::initWithFrame({})), shopCarView_(ShopCarView::initWithFrame()) {
    setHeight(*carView_, kCarouselHeight);
    setY(*carView_->pageControl(), kCarouselPageControlY);
}

ShopDetailController::~ShopDetailController() {
    // The bar is shared with the pages that follow.
    if (searchField_) searchField_->removeFromSuperview();
    if (collectionView_) {
        // The grid is left with no data source or delegate, so it makes no more calls into this
        // page.
        collectionView_->setDataSource({});
        collectionView_->setDelegate({});
    }
    kit::log(kReleasedLog);
}

void ShopDetailController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    rectEdgeNone(*this);
    headView_ = ShopHeadView::initWithFrame();
    // The header reports route taps to locationWith on this page.
    headView_->setDelegate(std::static_pointer_cast<locationDelegate>(sharedAs<ShopDetailController>()));
    headView_->setCarView(carView_);
    view()->setBackgroundColor(colorWithHexString("ececec"));
    // The header asks for the shop's info with the shopId_ held when the view loads.
    headView_->requestWith(shopId_);
    observe();
    makeSearchField();
}

void ShopDetailController::observe() {
    auto weak = weakAs<ShopDetailController>();
    // A banner tap pushes a web page. An item that is not a BannerModel gives the web page no
    // model.
    carView_->setBlock([weak](const std::shared_ptr<kit::Object>& item) {
        auto page = weak.lock();
        if (!page) return;
        auto web = std::make_shared<WebViewController>();
        web->setModel(std::dynamic_pointer_cast<BannerModel>(item));
        page->pushViewController(web, true);
    });
    auto& center = kit::NotificationCenter::defaultCenter();
    // Both observers are registered with the page's weak pointer as their owner.
    std::weak_ptr<const void> owner = weak;
    center.addObserver<LoggedIn>(owner, [weak](const LoggedIn&) {
        if (auto page = weak.lock()) page->refreshHead();
    });
    center.addObserver<AddGood>(owner, [weak](const AddGood& added) {
        if (auto page = weak.lock()) page->addGoodNotification(added);
    });
}

void ShopDetailController::makeSearchField() {
    searchField_ = createSearchField();
    auto frame = searchField_->frame();
    // The bar's own coordinates start at the top of the status bar it covers.
    double y = kit::NavigationBar::kStatusBarHeight + frame.y() + kSearchFieldDrop;
    searchField_->setFrame({kSearchFieldX, y, frame.width() - kSearchFieldNarrowing, frame.height()});
    searchField_->setPlaceholder(kSearchPlaceholder);
    searchField_->setReturnKeyType(kit::ReturnKeyType::Search);
    searchField_->setDelegate(
        std::static_pointer_cast<kit::TextFieldDelegate>(sharedAs<ShopDetailController>()));
    auto weak = weakAs<ShopDetailController>();
    // The field's control action, the search key, runs the same search as the return handler.
    addTarget(*searchField_, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->search();
    });
}

void ShopDetailController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The bar is the navigation stack's, known only once the page is on it.
    if (auto* stack = navigationController();
        stack && searchField_->superview() != stack->navigationBar().get())
        stack->navigationBar()->addSubview(searchField_);
    // The field was hidden when the page last disappeared.
    searchField_->setHidden(false);
    // The cart count and total are asked for again on each appearance, and only when logged in.
    if (User::shareInstance().isLogin()) shopCarView_->requestDataWithShipId(shopId_);
    hideTabBarAnimated(*this, false);
}

void ShopDetailController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Hidden here, so the pages pushed next do not show this page's field on the shared bar.
    searchField_->setHidden(true);
}

// ---- loading

void ShopDetailController::requestData() {
    // The views are built on the first call only. Later calls, such as a reload, only load the
    // goods again. An empty shop id loads nothing.
    if (!collectionView_) buildViews();
    if (!shopId_.empty()) loadGoods();
}

void ShopDetailController::buildViews() {
    createGrid();
    view()->addSubview(collectionView_);
    collectionView_->addSubview(carView_);
    // Each stacked view starts at the previous one's maxY: carousel, then header, then series
    // view, then chips. They live inside the grid, so they scroll with it.
    setY(*headView_, carView_->frame().maxY());
    collectionView_->addSubview(headView_);
    seriView_ = DetailSeriView::initWithFrame();
    setY(*seriView_, headView_->frame().maxY());
    seriView_->setBackgroundColor(kit::Color::whiteColor());
    seriView_->setManger(manger_);
    collectionView_->addSubview(seriView_);
    cateView_ = WaterCateGoryView::initWithFrame();
    setY(*cateView_, seriView_->frame().maxY());
    collectionView_->addSubview(cateView_);

    auto weak = weakAs<ShopDetailController>();
    cateView_->setBlock([weak](int index) {
        if (auto page = weak.lock()) page->scroWithIndex(index);
    });
    seriView_->setClickBlock([weak](const std::string& seriesId) {
        if (auto page = weak.lock()) page->reload(seriesId);
    });
    // Linked weakly, so the bar can reach the header without owning it.
    shopCarView_->setShopHeadView(headView_);
    // On a 568-high screen, the bar's y is 568 - 80 - 64 = 424.
    setY(*shopCarView_, kit::Screen::main().bounds().height() - ShopCarView::kHeight - kCartBarBottomRoom);
    view()->addSubview(shopCarView_);
    shopCarView_->addTargetToBar([weak] {
        if (auto page = weak.lock()) page->toShopCar();
    });
    // The first count is asked for here because the bar only now exists. viewWillAppear asks again
    // later.
    if (User::shareInstance().isLogin()) shopCarView_->requestDataWithShipId(shopId_);
}

void ShopDetailController::createGrid() {
    collectionView_ = GoodsGrid::make(
        view()->bounds(), {0, kShopGridSpacing, 0, kShopGridSpacing},
        [](const kit::Rect& frame) { return std::make_shared<GoodCell>(frame); },
        sharedAs<ShopDetailController>());
    // The refresh controls attach to the grid, so it must exist first.
    setrefresh();
}

// The pull only shows that something happens; the load-more moves on to the next series.
void ShopDetailController::setrefresh() {
    auto weak = weakAs<ShopDetailController>();
    refreshHeader_ = kit::RefreshHeader::attach(*collectionView_, [weak] {
        // The pull does nothing but end itself after kRefreshSeconds.
        kit::RunLoop::main().after(kRefreshSeconds, [weak] {
            if (auto page = weak.lock()) page->refreshHeader_->endRefreshing();
        });
    });
    setRefreshFrames(*refreshHeader_);
    loadMoreFooter_ = kit::LoadMoreFooter::attach(*collectionView_, [weak] {
        // The delayed call holds the page strongly from the moment it is scheduled until it runs.
        kit::RunLoop::main().after(kLoadMoreSeconds, [page = weak.lock()] {
            if (page) page->loadMoreData();
        });
    });
}

void ShopDetailController::loadGoods() {
    // Each load makes a new manager. The series view gets it before the answer comes.
    manger_ = ShopDetailDataManger::initWithShopId(shopId_);
    seriView_->setManger(manger_);
    auto weak = weakAs<ShopDetailController>();
    manger_->refreshWithCompelete([weak] {
        if (auto page = weak.lock()) page->goodsLoaded();
    });
}

void ShopDetailController::goodsLoaded() {
    // The grid reloads with seriesId_'s classes, which are empty before any series is picked.
    collectionView_->reloadData();
    const auto& series = manger_->getSeries();
    // With no series in the answer, the empty list clears the series buttons.
    seriView_->setdata(series.value_or(ShopDetailDataManger::SeriesList{}));
    // A category model given to the page is selected first. Otherwise the first series is.
    if (cateModel_)
        seriView_->loadData(*cateModel_);
    else if (series && !series->empty())
        seriView_->loadData(*series->front());
    cateView_->loadData(sections());
}

// ---- series, chips and scrolling

void ShopDetailController::reload(const std::string& seriesId) {
    auto info = headView_->shopInfoModel();
    // The member series is refused while the shop's shop_hyx_button is 0: the toast shows
    // shop_hyx_desc and the current series stays.
    if (ServerValue::integer(seriesId) == kMemberSeries && info && info->shop_hyx_button == 0)
        return showToast(info->shop_hyx_desc);
    seriesId_ = seriesId;
    cateView_->loadData(sections());
    collectionView_->reloadData();
}

ShopDetailDataManger::ClassList ShopDetailController::sections() const {
    // Before the first load there is no manager, so the grid and chips have no sections.
    return manger_ ? manger_->getAclssArrayWith(seriesId_) : ShopDetailDataManger::ClassList{};
}

void ShopDetailController::scroWithIndex(int index) {
    double y = carView_->frame().height() + kCountedHeaderHeight + seriView_->frame().height();
    double rowHeight = itemSize().height;
    for (int k = 0; k < index; ++k) {
        // Rows are rounded up, and the spacing is counted once less than the rows. On a 320-wide
        // screen, a section of 3 goods adds kSectionTitleHeight + 2 × 250 + kShopGridSpacing.
        int rows = (numberOfItems(*collectionView_, k) + 1) / 2;
        y += kSectionTitleHeight + rows * rowHeight + kShopGridSpacing * rows - kShopGridSpacing;
    }
    collectionView_->setContentOffset({0, y}, true);
}

double ShopDetailController::pinLimit() const {
    // The height of everything stacked above the chips. followGrid is given this to know when the
    // grid has scrolled past it.
    return carView_->frame().height() + headView_->frame().height() + seriView_->frame().height();
}

void ShopDetailController::didScroll(kit::ScrollView&) {
    // Any scroll dismisses the search keyboard.
    searchField_->resignFirstResponder();
    if (cateView_) cateView_->followGrid(*collectionView_, pinLimit(), *view(), seriView_->frame().maxY());
}

void ShopDetailController::loadMoreData() {
    loadMoreFooter_->endRefreshing();
    // The series view moves to its next series. The grid then jumps back to 104 above the chips,
    // without animation.
    seriView_->next();
    collectionView_->setContentOffset({0, pinLimit() - kLoadMoreLift}, false);
}

// ---- the grid

int ShopDetailController::numberOfSections(kit::CollectionView&) {
    return int(sections().size());
}

int ShopDetailController::numberOfItems(kit::CollectionView&, int section) {
    auto classes = sections();
    // A section beyond the classes, or a class without a goods list, has no items.
    if (section < 0 || std::size_t(section) >= classes.size()) return 0;
    const auto& goods = classes[std::size_t(section)]->goods_list;
    return goods ? int(goods->size()) : 0;
}

std::shared_ptr<kit::CollectionViewCell> ShopDetailController::cellForItem(kit::CollectionView& grid,
                                                                           kit::IndexPath indexPath) {
    auto cell =
        std::static_pointer_cast<GoodCell>(grid.dequeueReusableCell(GoodCell::kReuseIdentifier, indexPath));
    cell->setDelegate(std::static_pointer_cast<FallCellDelegate>(sharedAs<ShopDetailController>()));
    auto classes = sections();
    // The grid only asks for rows that numberOfItems counted, so goods_list is set here and the
    // indices are in range.
    cell->loadData(classes.at(std::size_t(indexPath.section))->goods_list->at(std::size_t(indexPath.row)));
    // While the user drags, the chip of the section being filled is highlighted.
    if (grid.isDragging()) cateView_->setBuHightWithIndex(indexPath.section);
    return cell;
}

std::shared_ptr<kit::CollectionReusableView> ShopDetailController::viewForSupplementaryElement(
    kit::CollectionView& grid, const std::string& kind, kit::IndexPath indexPath) {
    // Footers carry no data. Headers get their class and whether they are first.
    if (kind == kit::WaterfallLayout::kFooterKind)
        return grid.dequeueReusableSupplementaryView(kind, GoodSectionFooter::kReuseIdentifier, indexPath);
    auto header = std::static_pointer_cast<GoodSectionHeader>(
        grid.dequeueReusableSupplementaryView(kind, GoodSectionHeader::kReuseIdentifier, indexPath));
    header->loadData(sections().at(std::size_t(indexPath.section)));
    header->setIsFirst(indexPath.section == 0);
    return header;
}

kit::Size ShopDetailController::sizeForItem(kit::CollectionView&, kit::IndexPath) {
    return itemSize();
}

double ShopDetailController::heightForHeader(kit::CollectionView&, int section) {
    if (section != 0) return kSectionTitleHeight;
    // Section 0's header also reserves the room for the views stacked above the goods.
    return carView_->frame().height() + WaterCateGoryView::kHeight + kFirstHeaderExtra;
}

double ShopDetailController::heightForFooter(kit::CollectionView& grid, int section) {
    // Only the last section has a footer.
    return section == numberOfSections(grid) - 1 ? kLastFooterHeight : 0;
}

// ---- adding to the cart

void ShopDetailController::addGood(const std::shared_ptr<Goods>& good,
                                   const std::shared_ptr<kit::ImageView>& andImageView) {
    auto& user = User::shareInstance();
    // Without a login, the page asks for one and adds nothing.
    if (!user.isLogin()) {
        kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
        return;
    }
    // Records the shop and marks a refresh before the add is sent.
    user.setLastShopId(shopId_);
    user.setIsRefresh(true);
    // The flying picture needs the tile's image view and the grid. Adds from the broadcast pass
    // none and skip the animation.
    if (andImageView && collectionView_) throwToCart(andImageView);
    CartThrow::postAdd(shopId_, *good, *shopCarView_);
}

// The copy falls along a parabola into the cart button.
void ShopDetailController::throwToCart(const std::shared_ptr<kit::ImageView>& copy) {
    CartThrow::throwCopy(copy, collectionView_, *shopCarView_, [](kit::Point from, kit::Point to) {
        // The copy's frames follow a quadratic ease-in from the tile to the cart button,
        // kThrowFrames of them over CartThrow::kSeconds.
        return ZwEasing::calculateFrameFromPoint(from, to, quadraticEaseIn, kThrowFrames,
                                                 CartThrow::kSeconds);
    });
}

void ShopDetailController::addGoodNotification(const AddGood& added) {
    // A broadcast without a good is ignored.
    if (added.good) addGood(added.good, nullptr);
}

// ---- other pages

void ShopDetailController::showGoodDetail(const std::shared_ptr<Goods>& good) {
    // The good takes this page's shop id before its detail address is built.
    good->shop_id = shopId_;
    auto page = std::make_shared<GoodDetailController>();
    page->setGood(good);
    page->setUrlString(goodsDetailAddress(*good));
    pushViewController(page, true);
}

void ShopDetailController::search() {
    // The field's action reuses the return-key handling.
    textFieldShouldReturn(*searchField_);
}

std::optional<bool> ShopDetailController::textFieldShouldReturn(kit::TextField& field) {
    // Empty text only shows a toast. Both paths return true.
    if (field.text().empty()) {
        showToast(kEmptySearchText);
        return true;
    }
    // The in-shop search shares this page's manager, so it works on the goods already loaded.
    auto page = std::make_shared<InShopSearchController>();
    page->setSearchString(field.text());
    page->setDataManger(manger_);
    page->setShopId(shopId_);
    pushViewController(page, true);
    return true;
}

void ShopDetailController::toShopCar() {
    // Without a navigation stack, nothing happens.
    if (auto* stack = navigationController()) stack->pushViewController(makePushedCartPage(shopId_), true);
}

void ShopDetailController::locationWith(const std::shared_ptr<ShopInfoModel>& model) {
    auto route = std::make_shared<BMapNavigateViewController>();
    // The end point takes shop_baiduy first, then shop_baidux.
    route->setEndCoordinate({model->shop_baiduy, model->shop_baidux});
    route->setShopCity(model->city_name);
    pushViewController(route, true);
}

void ShopDetailController::setAct() {
    auto info = headView_->shopInfoModel();
    if (!info) return;
    const auto& tip = info->post_tip.tip;
    // An empty tip leaves the label's earlier text in place.
    if (tip.isNonEmptyText()) shopCarView_->actLabel()->setText(tip.text);
}

void ShopDetailController::back() {
    auto* stack = navigationController();
    if (!stack) return;
    const auto& pages = stack->viewControllers();
    // The page under this one, or none when this page is alone on the stack.
    std::shared_ptr<kit::ViewController> below = pages.size() >= 2 ? pages[pages.size() - 2] : nullptr;
    // Back to MyShopViewController: the tab bar stays hidden. Back to a cart page: it reloads its
    // data before a plain pop. Anywhere else: the pop shows the tab bar again.
    if (std::dynamic_pointer_cast<MyShopViewController>(below)) return popViewControllerIsShowTabBar(false);
    if (auto cart = std::dynamic_pointer_cast<CartPage>(below)) {
        cart->requestData();
        stack->popViewController(true);
        return;
    }
    popViewControllerIsShowTabBar(true);
}

void ShopDetailController::refreshHead() {
    // After a login, the header asks for the shop's info again.
    headView_->requestWith(shopId_);
}

}  // namespace qb
