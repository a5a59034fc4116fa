/*
 * Lays out the home-page chooser. Row 0 locates on the map, then comes one row per saved address
 * from the address manager, and the last row opens the address book, so address rows sit one index
 * after their place in the list. The base class supplies the shared chooser cells and heights;
 * this controller adds the two extra rows and the caption over the first address row. Each pick,
 * saved or from the map picker, writes a delivery text and a city/address pair to user defaults,
 * tells the delegate, then leaves the chooser.
 */
#include "client/location/HomeSetAddressController.h"

#include "client/core/TabShell.h"
#include "client/core/Tools.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressLook.h"
#include "client/location/AddressTableViewCell.h"
#include "client/location/GeoSearchModel.h"
#include "client/ui/Adaptation.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"
#include "kit/base/UserDefaults.h"
#include "kit/services/LocationManager.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

const char* const kCaptionColor = "9A9A9A";

// Stores the city and the address together as one dictionary under kCityAddressKey; both pick
// paths write it in this form.
void storeCityAddress(const std::string& cityName, const std::string& address) {
    kit::UserDefaults::standard().setObject(kCityAddressKey, {{"cityName", cityName}, {"address", address}});
}

}  // namespace

void HomeSetAddressController::createView() {
    AddressChooserController::createView();
    makeLocationCell();
    // A user who is not logged in gets no add button from the base chooser.
    if (!User::shareInstance().isLogin()) addButton()->setHidden(true);
    makeCaption();
    // The address-book row is made only once and is handed back for the last row every time.
    titleCell_ = std::make_shared<HeightAddressCell>();
}

void HomeSetAddressController::makeLocationCell() {
    locationCell_ = std::make_shared<kit::TableViewCell>();
    locationCell_->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    addressLabel_ = std::make_shared<kit::Label>(kit::Rect{20, 10, WxHxD::screenWidth(), 44});
    addressLabel_->setText(kLocationText);
    addressLabel_->setTextColor(colorWithHexString(kCaptionColor));
    addressLabel_->setTextAlignment(kit::TextAlignment::Center);
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 13, 15});
    picture->setImage(packageImage("88"));
    setCenter(*picture, {WxHxD::screenWidth() / 2 - 50, middleY(*addressLabel_)});
    // A grey strip 10 points high sits at the top of the row, and the label starts below it at y
    // 10.
    auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, WxHxD::screenWidth(), 10});
    strip->setBackgroundColor(AddressLook::pageGrey());
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{strip, addressLabel_, picture})
        locationCell_->contentView()->addSubview(view);
}

void HomeSetAddressController::makeCaption() {
    titleLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 10, WxHxD::screenWidth(), 30});
    titleLabel_->setFont(fontWithSizeAdaptation(16));
    titleLabel_->setTextColor(colorWithHexString(kCaptionColor));
    titleLabel_->setText(kCaption);
    titleLabel_->setTag(kCaptionTag);
    auto line = Tools::createLine();
    // In the 30-high caption the line goes to y 29.5, so it draws along the caption's bottom edge.
    setY(*line, height(*titleLabel_) - 0.5);
    titleLabel_->addSubview(line);
}

int HomeSetAddressController::numberOfRows(kit::TableView&, int) {
    // The location row and the address-book row wrap the saved addresses: 3 addresses give 5 rows,
    // and no addresses give 2.
    return int(addManager().addressLists().size()) + 2;
}

std::shared_ptr<kit::TableViewCell> HomeSetAddressController::cellForRow(kit::TableView& table,
                                                                         kit::IndexPath indexPath) {
    int count = int(addManager().addressLists().size());
    if (indexPath.row == 0) return locationCell_;
    // With 3 addresses the address-book row is row 4, and rows 1 to 3 map to addresses 0 to 2.
    if (indexPath.row == count + 1) return titleCell_;
    auto cell = std::static_pointer_cast<AddressTableViewCell>(
        chooserCell(table, indexPath, std::size_t(indexPath.row - 1), EditBlock::Keep));
    // The caption lies over the first row; a row reused for another address gives it up.
    bool first = indexPath.row == 1;
    // The single caption label moves to whichever cell is row 1 at that moment.
    if (first)
        cell->addSubview(titleLabel_);
    else if (titleLabel_->superview() == cell.get())
        titleLabel_->removeFromSuperview();
    // This is the same row that heightForRow makes taller by kFirstRowShift.
    cell->setCellFirst(first);
    return cell;
}

std::optional<double> HomeSetAddressController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    int count = int(addManager().addressLists().size());
    if (indexPath.row == 0) return kLocationRowHeight;
    if (indexPath.row == count + 1) return kManageRowHeight;
    double height = chooserHeight(std::size_t(indexPath.row - 1));
    // The first address row carries the caption and is taller than its chooser height by
    // kFirstRowShift.
    return indexPath.row == 1 ? height + AddressTableViewCell::kFirstRowShift : height;
}

void HomeSetAddressController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    int count = int(addManager().addressLists().size());
    if (indexPath.row == 0) {
        // With location services off the tap does nothing; otherwise the map picker opens.
        if (kit::LocationManager::shared().locationServicesEnabled()) startLocation();
        return;
    }
    if (indexPath.row == count + 1) {
        // Without a navigation stack this tap is ignored.
        if (auto* stack = navigationController())
            stack->pushViewController(std::make_shared<AddressViewController>(), true);
        return;
    }
    auto receiver = delegate();
    // A saved address is taken only when a delegate exists and answers the selection; otherwise
    // the tap changes nothing.
    if (!receiver || !receiver->answersAddressCellDidSelectModel()) return;
    auto record = addManager().addressLists().at(std::size_t(indexPath.row - 1));
    // The record is stored and the chooser closed only when isCompleteOrAlert returns true.
    if (isCompleteOrAlert(*record)) chooseSavedAddress(record);
}

void HomeSetAddressController::chooseSavedAddress(const std::shared_ptr<AddressModel>& record) {
    auto district = record->district;
    // The district text becomes both the delivery text and the address half of the city pair. The
    // record becomes the session's address before the delegate hears of it.
    kit::UserDefaults::standard().setObject(kDeliveryAddressKey, district);
    User::shareInstance().setAddressModel(record);
    storeCityAddress(record->cityname, district);
    if (auto receiver = delegate()) receiver->addressCellDidSelectModel(record);
    popViewControllerIsShowTabBar(true);
}

void HomeSetAddressController::startLocation() {
    auto picker = AddressBMapViewController::init();
    // The picker holds this controller weakly as its delegate, and addressDidSelected is called
    // back when a place is picked.
    picker->setDelegate(weakAs<HomeSetAddressController>());
    pushViewController(picker, true);
}

void HomeSetAddressController::addressDidSelected(const std::shared_ptr<GeoSearchModel>& model) {
    // A map pick stores the place's name as the delivery text, but its address in the city pair.
    kit::UserDefaults::standard().setObject(kDeliveryAddressKey, model->name);
    storeCityAddress(model->city, model->address);
    // The new AddressModel carries only the district, the city and the coordinate. User's address
    // is not set on this path.
    auto point = std::make_shared<AddressModel>();
    point->district = model->address;
    point->cityname = model->city;
    point->setCoordinate(model->pt);
    if (auto receiver = delegate()) receiver->addressCellDidSelectModel(point);
    showTabBarAnimated(*this, true);
    // Pops to the root, which closes both the picker and this chooser.
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

}  // namespace qb
