/*
 * Searches goods near the customer by name and shows the results in a two-column grid with a cart
 * bar and a back-to-top button. viewDidLoad hides the navigation bar, links the cart bar, builds
 * the head and sends the search. The answer leads either to createViewQ (the grid) or to
 * createViewW (the nothing-found picture). Each of these first clears the previous results, and
 * each leaves the head in front. The page is the grid's data source and the tiles' delegate, so it
 * handles adding to the cart, opening goods detail and opening a shop.
 */
#include "client/catalog/SearchGoodController.h"

#include <nlohmann/json.hpp>

#include "client/catalog/CartThrow.h"
#include "client/catalog/CatalogCalls.h"
#include "client/catalog/GoodDetailController.h"
#include "client/catalog/GoodSectionFooter.h"
#include "client/catalog/GoodSectionHeader.h"
#include "client/catalog/GoodsAddress.h"
#include "client/catalog/GoodsGrid.h"
#include "client/catalog/SearchGoodCell.h"
#include "client/catalog/ShopCarView.h"
#include "client/catalog/ShopDetailController.h"
#include "client/core/AnswerToMember.h"
#include "client/core/CartPage.h"
#include "client/core/TabShell.h"
#include "client/core/TopButton.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "client/ui/Hide.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/ZwEasing.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(SearchGoodController)

namespace {

constexpr double kGridSpacing = GoodsGrid::kSpacing;
constexpr double kGridBottomRoom = 70;
constexpr double kTopButtonLift = 130;
constexpr int kThrowFrames = 100;

kit::Size screenSize() {
    return kit::Screen::main().bounds().size;
}

}  // namespace

// The cart bar exists from construction, since linkCartBar and removeResults use it before any
// result is shown.
SearchGoodController::SearchGoodController() : shopCarView_(ShopCarView::initWithFrame()) {}

SearchGoodController::~SearchGoodController() {
    if (collectionView_) {
        collectionView_->setDataSource({});
        collectionView_->setDelegate({});
    }
}

void SearchGoodController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    if (auto* stack = navigationController()) setHideNavigationBar(*stack, true);
    setTitle(searchString_);
    linkCartBar();
    // The way back is there before any answer: an error answer builds nothing else.
    createHead();
    request();
}

void SearchGoodController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Each appearance hides both the navigation bar and the tab bar again; viewWillDisappear
    // brings the navigation bar back for the page underneath.
    if (auto* stack = navigationController()) setHideNavigationBar(*stack, true);
    hideTabBarAnimated(*this, false);
}

void SearchGoodController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (auto* stack = navigationController()) setHideNavigationBar(*stack, false);
}

// The bar's buttons and the bar itself open the cart.
void SearchGoodController::linkCartBar() {
    auto weak = weakAs<SearchGoodController>();
    shopCarView_->addTargetToBar([weak] {
        if (auto page = weak.lock()) page->toShopCar();
    });
}

// ---- searching

void SearchGoodController::request() {
    const auto& located = User::shareInstance().location();
    // Without a known position, the search sends a default Coordinate. Each number is formatted
    // with %lf, so 116.4 is sent as "116.400000".
    kit::Coordinate point = located ? located->coordinate : kit::Coordinate{};
    auto weak = weakAs<SearchGoodController>();
    NetWork::call(calls::kShopSearchGoods,
                  {.lng = kit::format("%lf", point.longitude),
                   .lat = kit::format("%lf", point.latitude),
                   .goodsname = searchString_},
                  answerTo(weak, &SearchGoodController::searchAnswered));
}

void SearchGoodController::searchAnswered(const FoundGoods& found) {
    kit::logLazily([&] { return kit::format("found %d goods", found ? int(found->size()) : -1); });
    // A present but empty list still takes the grid path, and shows an empty grid rather than the
    // nothing-found picture.
    if (found)
        show(*found);
    else
        showNothingFound();
}

void SearchGoodController::show(std::vector<std::shared_ptr<Goods>> found) {
    removeResults();
    dataArray_ = std::move(found);
    createViewQ();
}

void SearchGoodController::showNothingFound() {
    removeResults();
    dataArray_.clear();
    createViewW();
}

// A search run again (the no-network overlay's reload) starts from an empty page.
void SearchGoodController::removeResults() {
    // The grid and the top button are only detached, so that createViewQ reuses them. The
    // nothing-found view is released.
    if (collectionView_) collectionView_->removeFromSuperview();
    if (topButton_) topButton_->removeFromSuperview();
    if (nothingFoundView_) nothingFoundView_->removeFromSuperview();
    shopCarView_->removeFromSuperview();
    nothingFoundView_.reset();
}

// ---- the views

void SearchGoodController::createHead() {
    if (!headView_)
        headView_ = createNav();
    else
        view()->bringSubviewToFront(headView_.get());
}

void SearchGoodController::createViewW() {  // NOLINT(bugprone-virtual-near-miss): see the header
    createHead();
    nothingFoundView_ = std::make_shared<kit::ImageView>(view()->bounds());
    nothingFoundView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    nothingFoundView_->setImage(packageImage(kNothingFoundImage));
    // The picture fills the page but is moved down by the head height, so it starts below the
    // head.
    setY(*nothingFoundView_, y(*nothingFoundView_) + kHeadHeight);
    view()->addSubview(nothingFoundView_);
}

void SearchGoodController::createViewQ() {  // NOLINT(bugprone-virtual-near-miss): see the header
    // The grid is built once and then reloaded on each later search.
    if (!collectionView_) createGrid();
    collectionView_->reloadData();
    collectionView_->setAlpha(0);
    view()->addSubview(collectionView_);
    // The grid fades in from fully transparent over kFadeInSeconds.
    kit::View::animate(kFadeInSeconds, [grid = collectionView_] { grid->setAlpha(1); });

    // The cart bar starts hidden and sits at the screen's bottom edge.
    shopCarView_->setHidden(true);
    setY(*shopCarView_, screenSize().height - ShopCarView::kHeight);
    view()->addSubview(shopCarView_);

    if (!topButton_) topButton_ = TopButton::initWithFrame({}, collectionView_);
    // The top button sits 130 above the screen's bottom and stays hidden until didScroll shows it.
    setY(*topButton_, screenSize().height - kTopButtonLift);
    topButton_->setHidden(true);
    view()->addSubview(topButton_);
    // Called last so that the head stays above the grid, the cart bar and the top button.
    createHead();
}

void SearchGoodController::createGrid() {
    // The insets give kGridSpacing above and at the sides, and 70 at the bottom so the last tiles
    // can scroll clear of the cart bar.
    collectionView_ = GoodsGrid::make(
        view()->bounds(), {0, kGridSpacing, kGridBottomRoom, kGridSpacing},
        [](const kit::Rect& frame) { return std::make_shared<SearchGoodCell>(frame); },
        sharedAs<SearchGoodController>());
}

// ---- the grid

int SearchGoodController::numberOfItems(kit::CollectionView&, int) {
    return int(dataArray_.size());
}

std::shared_ptr<kit::CollectionViewCell> SearchGoodController::cellForItem(kit::CollectionView& grid,
                                                                           kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<SearchGoodCell>(
        grid.dequeueReusableCell(GoodCell::kReuseIdentifier, indexPath));
    // Both delegates are set on every dequeue, since a reused tile may have come from an earlier
    // layout pass.
    cell->setDelegate(std::static_pointer_cast<FallCellDelegate>(sharedAs<SearchGoodController>()));
    cell->setDelegated(std::static_pointer_cast<SearchGoodCellDelegate>(sharedAs<SearchGoodController>()));
    cell->loadData(dataArray_.at(std::size_t(indexPath.row)));
    return cell;
}

// The header is blank room under the top bar.
std::shared_ptr<kit::CollectionReusableView> SearchGoodController::viewForSupplementaryElement(
    kit::CollectionView& grid, const std::string& kind, kit::IndexPath indexPath) {
    // Any kind other than the footer kind gets the header.
    const char* identifier = kind == kit::WaterfallLayout::kFooterKind ? GoodSectionFooter::kReuseIdentifier
                                                                       : GoodSectionHeader::kReuseIdentifier;
    return grid.dequeueReusableSupplementaryView(kind, identifier, indexPath);
}

kit::Size SearchGoodController::sizeForItem(kit::CollectionView&, kit::IndexPath) {
    double width = screenSize().width;
    // On a 375-wide screen this gives 172.5 by 297.5; that height is exactly what makes
    // SearchGoodCell add its shop strip.
    return {width / 2 - 15, width / 2 + tileExtraHeight()};
}

double SearchGoodController::tileExtraHeight() const {
    return SearchGoodCell::kShopStripExtra;
}

double SearchGoodController::heightForHeader(kit::CollectionView&, int) {
    return kHeadHeight;
}

void SearchGoodController::didScroll(kit::ScrollView& scroll) {
    if (!topButton_) return;
    // The top button is shown once the grid has scrolled past its offsetY, and hidden again above
    // that.
    if (scroll.contentOffset().y > topButton_->offsetY())
        topButton_->show();
    else
        topButton_->hidden();
}

// ---- the tiles and the pages they open

void SearchGoodController::addGood(const std::shared_ptr<Goods>& good,
                                   const std::shared_ptr<kit::ImageView>& andImageView) {
    // A customer who is not logged in gets a LoginNeeded broadcast, and nothing is added.
    if (!User::shareInstance().isLogin()) {
        kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
        return;
    }
    // The flying copy runs only when there is both a tile image and a grid. It moves along 100
    // quadratic ease-in frames toward the cart bar, and the add is posted either way.
    if (andImageView && collectionView_)
        CartThrow::throwCopy(
            andImageView, collectionView_, *shopCarView_, [](kit::Point from, kit::Point to) {
                return ZwEasing::calculateFrameFromPoint(from, to, quadraticEaseIn, kThrowFrames);
            });
    CartThrow::postAdd(good->shop_id, *good, *shopCarView_);
}

void SearchGoodController::showGoodDetail(const std::shared_ptr<Goods>& good) {
    auto page = std::make_shared<GoodDetailController>();
    page->setUrlString(goodsDetailAddress(*good));
    page->setGood(good);
    page->setDelegate(std::static_pointer_cast<GoodDetailDelegate>(sharedAs<SearchGoodController>()));
    pushViewController(page, true);
}

void SearchGoodController::didSelelCount(const std::string& count, const std::string& andPrice) {
    // The bar shows the count and price text exactly as they are passed in.
    shopCarView_->countLabel()->setText(count);
    shopCarView_->priceLabel()->setText(andPrice);
}

void SearchGoodController::toShopDetail(const std::shared_ptr<Goods>& good) {
    auto page = std::make_shared<ShopDetailController>();
    // The shop page is opened with the item's shop_id.
    page->setShopId(good->shop_id);

    pushViewController(page, true);
}

void SearchGoodController::toShopCar() {
    pushViewController(makePushedCartPage(), true);
}

void SearchGoodController::back() {
    // Leaving passes true, so the tab bar comes back for the page underneath.
    popViewControllerIsShowTabBar(true);
}

}  // namespace qb
