/*
 * Builds the join page: a table of three brand rows above a bar of three entry buttons. createView
 * makes the rows from fixed texts, then asks the server which entries are open; readConfig stores
 * the answer in three flags, which are all false until then. Each button checks its flag through
 * enterIfOpen and either pushes the conditions page for its type or shows a short notice. Tapping
 * a row flips its model's selection and reloads the table. heightForRow then gives either the
 * measured height or the closed one.
 */
#include "client/account/JoinViewController.h"

#include <nlohmann/json.hpp>

#include "client/account/AccountCalls.h"
#include "client/account/JoinQuimbrel.h"
#include "client/account/JoinStatementViewController.h"
#include "client/account/JoinTableViewCell.h"
#include "client/core/ShowHUD.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"

namespace qb {

KIT_REGISTER_CLASS(JoinViewController)

namespace {

constexpr double kJoinBarBottom = 64;
constexpr double kEntryBarHeight = 60;
constexpr double kEntryMargin = 10;
const kit::Color kEntryGreen = kit::Color::rgb255(89, 163, 53);

const char* const kHistoryText =
    "公司是一家集休闲食品研发、生产、仓储与配送于一体的连锁企业，以自营门店和加盟网点相结合的方式，"
    "把工厂直供的商品送到社区的每一个角落。\n\n"
    "品牌旗下拥有坚果炒货、肉类零食、果干蜜饯、糕点饼干等十余个品类、上千款商品，"
    "坚持每一款商品都经过严格的品控检验后才进入门店。\n\n"
    "经过多年的发展，品牌已成为区域内知名的零食连锁品牌，未来将继续加快网点布局，"
    "以线上商城带动线下门店，为更多家庭提供新鲜、实惠的零食。";

const char* const kNetworkText =
    "品牌的销售网络已覆盖全国二十余个省市，在华北、华东地区形成了密集的门店群。\n\n"
    "目前品牌在所在区域的零食市场占有率位居前列，拥有销售网点三千余家，"
    "并与多家大型连锁超市建立了长期稳定的合作关系。\n\n"
    "网络由直营门店、区域经销商和社区代售点三级构成，工厂统一配货，"
    "经销商负责区域仓储与配送，代售点就近服务社区顾客。";

const char* const kAdvantageText =
    "口味：精选配方，老少皆宜\n"
    "口碑：多年经营，顾客信赖\n"
    "包装：独立小包装，卫生便携\n"
    "原料：产地直采，源头可查\n"
    "工艺：现代化生产线，标准统一\n"
    "一流品质：层层检验，不合格不出厂\n"
    "全免清洗：开袋即食，省时省心\n"
    "干净放心：全程封闭生产，洁净卫生\n"
    "完全透明：价格公开，明码标价\n"
    "速递直达：工厂直送网点，减少中间环节\n"
    "送货上门：网点就近配送，方便快捷\n"
    "全天服务：线上商城全天接单\n"
    "货到付款：收货后付款，安心购物";

}  // namespace

void JoinViewController::createView() {
    setTitle(kTitle);
    view()->setBackgroundColor(kit::Color::whiteColor());
    loadLayout();
    // The table is made in loadLayout, so registering and reloading must come after it. The
    // factory gives each new cell the same identifier it is registered under.
    tableView_->registerClass(kCellIdentifier,
                              [] { return std::make_shared<JoinTableViewCell>(kCellIdentifier); });
    dataArray_ = {JoinModel::initWithTitle("品牌历史", kHistoryText),
                  JoinModel::initWithTitle("销售网络", kNetworkText),
                  JoinModel::initWithTitle("品牌优势", kAdvantageText)};
    tableView_->reloadData();
    // Runs after the rows are shown; until its answer comes, every entry shows its closed notice.
    requestData();
}

// The page's layout: the brand table over a bar of the three entries.
void JoinViewController::loadLayout() {
    auto size = view()->bounds().size;
    // The table fills the space from y 64 down to the bar, which takes the bottom 60 points.
    double barTop = size.height - kEntryBarHeight;
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, kJoinBarBottom, size.width, barTop - kJoinBarBottom}, kit::TableViewStyle::Plain);
    tableView_->setDataSource(weakAs<JoinViewController>());
    tableView_->setDelegate(weakAs<JoinViewController>());
    view()->addSubview(tableView_);
    // Three equal buttons with four 10-point gaps. For a width of 375 each is (375 − 40) / 3 ≈
    // 111.7 wide, at x 10, 131.7 and 253.3; each is 40 high and starts 10 below the bar's top.
    double width = (size.width - 4 * kEntryMargin) / 3;
    auto frameAt = [&](int index) {
        return kit::Rect{kEntryMargin + index * (width + kEntryMargin), barTop + kEntryMargin, width,
                         kEntryBarHeight - 2 * kEntryMargin};
    };
    shopButton_ = entryButton("店铺加盟", frameAt(0), &JoinViewController::joinToWangDian);
    dealerButton_ = entryButton("经销商加盟", frameAt(1), &JoinViewController::joinToJingXiaoShang);
    saleButton_ = entryButton("代售点加盟", frameAt(2), &JoinViewController::joinToDaiShouDian);
}

std::shared_ptr<kit::Button> JoinViewController::entryButton(const std::string& title, kit::Rect frame,
                                                             void (JoinViewController::*action)()) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(kit::Color::whiteColor());
    button->setBackgroundColor(kEntryGreen);
    button->layer().cornerRadius = 4;
    // The closure holds the page weakly, since the page keeps the button; the member pointer picks
    // which joinTo method a tap runs.
    auto weak = weakAs<JoinViewController>();
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak, action](kit::Control&) {
        if (auto page = weak.lock()) ((*page).*action)();
    });
    view()->addSubview(button);
    return button;
}

void JoinViewController::requestData() {
    auto weak = weakAs<JoinViewController>();
    NetWork::call(calls::kJoinConfig, {}, [weak](const CallResult<ObjectAnswer<JoinConfig>>& result) {
        auto answer = result.answer();
        // The config is read only if the page still exists and the answer carries a record;
        // otherwise the flags stay as they were.
        if (auto page = weak.lock(); page && answer && answer->record) page->readConfig(*answer->record);
    });
}

void JoinViewController::readConfig(const JoinConfig& config) {
    // Any nonzero value opens an entry; zero closes it.
    dealerOpen_ = config.joindealer != 0;
    saleOpen_ = config.joinsale != 0;
    shopOpen_ = config.joinshop != 0;
}

void JoinViewController::joinToWangDian() {
    enterIfOpen(shopOpen_, JoinType::WangDian, "店铺加盟暂时关闭");
}

void JoinViewController::joinToJingXiaoShang() {
    enterIfOpen(dealerOpen_, JoinType::JingXiaoShang, "经销商加盟暂时关闭");
}

void JoinViewController::joinToDaiShouDian() {
    enterIfOpen(saleOpen_, JoinType::DaiShouDian, "代售点加盟暂时关闭");
}

void JoinViewController::enterIfOpen(bool open, JoinType type, const char* closedText) {
    // If open, pushes the conditions page; if closed, shows the notice for kToastSeconds on the
    // shell's host view.
    if (open) return pushToJoinStatementViewControllerWithType(type);
    ShowHUD::showOnlyCustomInfoWithString(closedText, nullptr, kToastSeconds, ShowHUD::shellHostView());
}

void JoinViewController::pushToJoinStatementViewControllerWithType(JoinType type) {
    auto page = JoinQuimbrel::instantiate<JoinStatementViewController>(JoinQuimbrel::kStatementScene);
    page->setType(type);
    pushViewController(page, true);
}

int JoinViewController::numberOfRows(kit::TableView&, int) {
    return int(dataArray_.size());
}

std::shared_ptr<kit::TableViewCell> JoinViewController::cellForRow(kit::TableView& table,
                                                                   kit::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<JoinTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    // at() throws for a row past the end of dataArray_.
    cell->fillCellWithModel(*dataArray_.at(indexPath.row));
    return cell;
}

std::optional<double> JoinViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& model = *dataArray_.at(indexPath.row);
    // A selected row uses the height its model measured once when created; every other row uses
    // the cell's closed height of 100.
    return model.isSelected() ? model.cellHeight() : JoinTableViewCell::kClosedHeight;
}

void JoinViewController::willDisplayCell(kit::TableView& table, kit::TableViewCell&, kit::IndexPath) {
    table.setSeparatorInset({});
}

void JoinViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    auto& model = *dataArray_.at(indexPath.row);
    // Flips only this row, so several rows can be open at once. The full reload asks again for
    // every height and refills every cell.
    model.setSelected(!model.isSelected());
    table.reloadData();
}

}  // namespace qb
