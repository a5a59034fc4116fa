#include "client/cart/OrderSucessController.h"

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/ShopDetailController.h"
#include "client/catalog/ShopListCell.h"
#include "client/core/OrderDetailPage.h"
#include "client/core/PageByName.h"
#include "client/core/ShareManger.h"
#include "client/core/ToHomePage.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/User.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Format.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr int kShareRow = 1;
constexpr double kSharePicture = 90;

}  // namespace

void OrderSucessController::setShareDic(const nlohmann::json& shareDic) {
    if (shareDic.is_object()) shareDic_ = shareDic;
}

void OrderSucessController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    requestData();
}

void OrderSucessController::createView() {
    view()->addSubview(tableView());
}

const std::shared_ptr<kit::TableView>& OrderSucessController::tableView() {
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kit::Color::clear());
    tableView_->registerClass(kShopCellIdentifier,
                              [] { return std::make_shared<ShopListCell>(kShopCellIdentifier); });
    tableView_->setDataSource(
        std::static_pointer_cast<kit::TableViewDataSource>(sharedAs<OrderSucessController>()));
    tableView_->setDelegate(
        std::static_pointer_cast<kit::TableViewDelegate>(sharedAs<OrderSucessController>()));
    makeFixedRows();
    return tableView_;
}

// The success card starts empty but for the number the page was given.
void OrderSucessController::makeFixedRows() {
    sucessCell_ = std::make_shared<OrderSucessCell>();
    sucessCell_->setDelegate(
        std::static_pointer_cast<OrderSucessDelegate>(sharedAs<OrderSucessController>()));
    sucessCell_->orderNolabel()->setText(orderNo_);

    shareCell_ = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "share");
    shareCell_->setClipsToBounds(true);
    double w = kit::Screen::main().bounds().width();
    auto picture = std::make_shared<kit::ImageView>(
        kit::Rect((w - kSharePicture) / 2, 20, kSharePicture, kSharePicture));
    picture->setImage(packageImage("share_gift"));
    shareCell_->contentView()->addSubview(picture);
    auto text = std::make_shared<kit::Label>(kit::Rect(0, 20 + kSharePicture + 10, w, 20));
    text->setTextAlignment(kit::TextAlignment::Center);
    text->setFont(kit::Font::systemFont(15));
    text->setText(kShareTitle);
    shareCell_->contentView()->addSubview(text);
}

void OrderSucessController::requestData() {
    auto weak = weakAs<OrderSucessController>();
    auto handler = [weak]<typename Answer>(void (OrderSucessController::*load)(const Answer&)) {
        return [weak, load](const CallResult<Answer>& result) {
            auto page = weak.lock();
            if (auto answer = result.answer(); page && answer) (page.get()->*load)(*answer);
        };
    };
    NetWork::call(calls::kOrderDetail, {.order_no = orderNo_}, handler(&OrderSucessController::loadOrder));
    const auto& located = User::shareInstance().location();
    kit::Coordinate fix = located ? located->coordinate : kit::Coordinate{};
    NetWork::call(calls::kShopNearListOrNone,
                  {.lng = kit::format("%lg", fix.longitude),
                   .lat = kit::format("%lg", fix.latitude),
                   .num = kNearShopCount},
                  handler(&OrderSucessController::loadShops));
}

void OrderSucessController::loadOrder(const ObjectAnswer<OrderListModel>& answer) {
    if (!answer.record) return;
    model_ = answer.record;
    sucessCell_->loadData(*model_);
}

// Sales outlets take no orders: they are left out.
void OrderSucessController::loadShops(const std::optional<std::vector<std::shared_ptr<ShopModel>>>& list) {
    auto shops = list.value_or(std::vector<std::shared_ptr<ShopModel>>{});
    std::erase_if(shops, [](const auto& shop) { return shop->isPickUpPoint(); });
    shopArray_ = std::move(shops);
    tableView_->reloadData();
}

void OrderSucessController::back() {
    toHomePage(*this);
}

void OrderSucessController::SeeOrder() {
    auto detail = makePage(kOrderDetailPage);
    if (auto page = std::dynamic_pointer_cast<OrderDetailPage>(detail)) page->setOrder_no(orderNo_);
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
}

void OrderSucessController::toShopDetailWithShopId(const std::string& shopId) {
    auto shop = std::make_shared<ShopDetailController>();
    shop->setShopId(shopId);
    pushViewController(shop, true);
}

void OrderSucessController::share() {
    User::shareInstance().setShareType("3");
    ShareManger::shareWithWithController(this, shareDic_);
}

int OrderSucessController::numberOfRows(kit::TableView&, int) {
    return int(shopArray_.size()) + kFixedRows;
}

std::shared_ptr<kit::TableViewCell> OrderSucessController::cellForRow(kit::TableView& table,
                                                                      kit::IndexPath indexPath) {
    if (indexPath.row == 0) return sucessCell_;
    if (indexPath.row == kShareRow) return shareCell_;
    auto cell = std::static_pointer_cast<ShopListCell>(table.dequeueReusableCell(kShopCellIdentifier));
    cell->loadData(shopArray_.at(std::size_t(indexPath.row - kFixedRows)));
    return cell;
}

std::optional<double> OrderSucessController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    if (indexPath.row == 0) return kSucessRowHeight;
    if (indexPath.row == kShareRow) return shareDic_ ? kShareRowHeight : 0;
    return kShopRowHeight;
}

std::optional<bool> OrderSucessController::shouldHighlightRow(kit::TableView&, kit::IndexPath indexPath) {
    return indexPath.row != 0;
}

void OrderSucessController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRow(indexPath, false);
    if (indexPath.row == kShareRow && shareDic_) return share();
    if (indexPath.row < kFixedRows) return;
    const auto& shop = shopArray_.at(std::size_t(indexPath.row - kFixedRows));
    toShopDetailWithShopId(shop->shop_id);
}

}  // namespace qb
