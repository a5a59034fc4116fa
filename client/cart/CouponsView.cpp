/*
 * Lists the coupons offered for an order in a table that fills the screen above a 64-point bar,
 * with this view as the table's data source and delegate. setCanUserDataArray either replaces the
 * list and reloads, or lays an empty notice over the table. didSelectRow keeps one chosen coupon
 * through its isSelect flag and selectCouponModel_, redraws every row and reports chosenCoupon()
 * to the callback. Build the view with make(), because the constructor alone leaves the table
 * without a data source or delegate.
 */
#include "client/cart/CouponsView.h"

#include "client/cart/CartLook.h"
#include "client/cart/CouponSideCell.h"
#include "client/ui/PackageImage.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kBarHeight = 64;
constexpr double kNoticeWidth = 120;
constexpr double kNoticeHeight = 86;

}  // namespace

// The table is wired to the view only after make_shared has created it, and it is handed weak
// references to the view.
std::shared_ptr<CouponsView> CouponsView::make() {
    auto view = std::make_shared<CouponsView>();
    view->tableView_->setDataSource(view->weakAs<CouponsView>());
    view->tableView_->setDelegate(view->weakAs<CouponsView>());
    return view;
}

CouponsView::CouponsView() : kit::View(kit::Screen::main().bounds()) {
    setBackgroundColor(CartLook::pageGrey());
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, bounds().width(), bounds().height() - kBarHeight}, kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kit::Color::clear());
    tableView_->registerClass(kCellIdentifier,
                              [] { return std::make_shared<CouponSideCell>(kCellIdentifier); });
    addSubview(tableView_);
}

std::shared_ptr<CouponModel> CouponsView::chosenCoupon() const {
    // A coupon tapped twice stays in selectCouponModel_ with its isSelect cleared, and that reads
    // here as no choice.
    return selectCouponModel_ && selectCouponModel_->isSelect ? selectCouponModel_ : nullptr;
}

void CouponsView::setCanUserDataArray(
    const std::optional<std::vector<std::shared_ptr<CouponModel>>>& ticketList) {
    if (!ticketList || ticketList->empty()) {
        showEmptyNotice(true);
        return;
    }
    canUserDataArray_ = *ticketList;
    tableView_->reloadData();
    showEmptyNotice(false);
}

void CouponsView::showEmptyNotice(bool shown) {
    if (!shown) {
        if (emptyNotice_) emptyNotice_->removeFromSuperview();
        emptyNotice_.reset();
        return;
    }
    // Returns early when the notice is already shown, so repeated empty answers add only one
    // notice.
    if (emptyNotice_) return;
    auto table = tableView_->bounds();
    // The notice's top sits kNoticeHeight above the table's middle. For a 600-point table it spans
    // y 214 to 320, with the picture above the 20-point text.
    emptyNotice_ = std::make_shared<kit::View>(
        kit::Rect{0, table.height() / 2 - kNoticeHeight, table.width(), kNoticeHeight + 20});
    auto picture = std::make_shared<kit::ImageView>(
        kit::Rect{(table.width() - kNoticeWidth) / 2, 0, kNoticeWidth, kNoticeHeight});
    picture->setImage(packageImage("优惠券"));
    picture->setContentMode(kit::ContentMode::ScaleAspectFit);
    emptyNotice_->addSubview(picture);
    auto text = std::make_shared<kit::Label>(kit::Rect{0, kNoticeHeight, table.width(), 20});
    text->setText(kEmptyNotice);
    text->setTextAlignment(kit::TextAlignment::Center);
    text->setTextColor(kit::Color::gray());
    text->setFont(kit::Font::systemFont(14));
    emptyNotice_->addSubview(text);
    tableView_->addSubview(emptyNotice_);
}

std::shared_ptr<kit::TableViewCell> CouponsView::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<CouponSideCell>(table.dequeueReusableCell(kCellIdentifier));
    // at() throws for a row beyond the list instead of reading past it.
    const auto& coupon = *canUserDataArray_.at(std::size_t(indexPath.row));
    cell->setFrame({0, 0, table.bounds().width(), kRowHeight});
    cell->usingButton()->setHidden(true);
    // The highlight follows each coupon's isSelect flag, which didSelectRow flips, so the reload
    // after a tap redraws every row's state.
    cell->sethiglight(coupon.isSelect);
    cell->setLayoutWithModel(coupon);
    return cell;
}

void CouponsView::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRow(indexPath, false);
    const auto& tapped = canUserDataArray_.at(std::size_t(indexPath.row));
    // Tapping the chosen coupon toggles its flag. Tapping another coupon first clears the old
    // coupon's flag, so this path leaves at most one listed coupon selected.
    if (tapped == selectCouponModel_) {
        tapped->isSelect = !tapped->isSelect;
    } else {
        if (selectCouponModel_) selectCouponModel_->isSelect = false;
        selectCouponModel_ = tapped;
        tapped->isSelect = true;
    }
    table.reloadData();
    if (couponChosen_) couponChosen_(chosenCoupon());
}

}  // namespace qb
