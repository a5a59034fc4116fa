/*
 * Runs the map picker page. createView makes the location service, the geocoder, the list and the
 * pin. viewWillAppear hooks map movement and geocoding answers and lays the views out, and
 * viewWillDisappear unhooks them again. viewDidAppear shows progress, starts locating and moves to
 * any given starting point. Every rest of the map stores its centre and asks for a reverse
 * geocode, whose places refill the list. Picking a row hands the place to the delegate and leaves.
 * A latitude of 0 in mapCenterCoordinate_ means there is no starting point yet.
 */
#include "client/location/AddressBMapViewController.h"

#include "client/core/Tools.h"
#include "client/location/AddressLook.h"
#include "client/location/GeoSearchCell.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Log.h"

namespace qb {

namespace {}  // namespace

std::shared_ptr<AddressBMapViewController> AddressBMapViewController::init() {
    return std::make_shared<AddressBMapViewController>();
}

std::shared_ptr<AddressBMapViewController> AddressBMapViewController::initWithCoordinate(
    kit::Coordinate coordinate) {
    auto page = init();
    // The coordinate is set before viewDidAppear reads it. A starting point whose latitude is
    // exactly 0 counts as none.
    page->mapCenterCoordinate_ = coordinate;
    return page;
}

const std::shared_ptr<kit::MapView>& AddressBMapViewController::bMapView() {
    // Zoom is held between 12 and 19 and starts at kStartZoom (18).
    if (!bMapView_) {
        bMapView_ = std::make_shared<kit::MapView>(kit::Rect{});
        bMapView_->setMinZoomLevel(12);
        bMapView_->setMaxZoomLevel(19);
        bMapView_->setZoomLevel(kStartZoom);
        bMapView_->setShowsUserLocation(true);
    }
    return bMapView_;
}

void AddressBMapViewController::createView() {
    // Every callback captures only a weak pointer, so neither service nor map keeps the page
    // alive, and a late callback after the page is gone does nothing.
    auto weak = weakAs<AddressBMapViewController>();
    locationService_ = std::make_unique<kit::UserLocationService>();
    locationService_->onUpdate = [weak](const kit::Location& location) {
        if (auto page = weak.lock()) page->locationUpdated(location);
    };
    locationService_->onFailure = [weak](const kit::ServiceError&) {
        if (auto page = weak.lock()) page->locationFailed();
    };
    geoCodeSearch_ = std::make_unique<kit::GeoCodeSearch>();

    tableView_ = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableViewStyle::Plain);
    tableView_->setRowHeight(kRowHeight);
    tableView_->registerClass(GeoSearchCell::kIdentifier, [] { return std::make_shared<GeoSearchCell>(); });
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    // bMapView() must run before the pin is added to bMapView_ below, since it is what creates the
    // map.
    view()->addSubview(bMapView());
    view()->addSubview(tableView_);
    locationIcon_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 26, 36});
    locationIcon_->setImage(packageImage("location_map_big"));
    bMapView_->addSubview(locationIcon_);
}

void AddressBMapViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    bMapView_->viewWillAppear();
    auto weak = weakAs<AddressBMapViewController>();
    // These hooks are set on each appearance and cleared in viewWillDisappear, so a hidden page
    // neither follows the map nor takes answers.
    bMapView_->onRegionDidChange = [weak](kit::MapView& map, bool) {
        auto page = weak.lock();
        if (!page) return;
        page->mapCenterCoordinate_ = map.centerCoordinate();
        page->reverseGeoCodeSearch();
    };
    geoCodeSearch_->onReverseGeoCodeResult = [weak](const kit::ReverseGeoCodeResult& result, int error) {
        if (auto page = weak.lock()) page->reverseGeoCodeAnswered(result, error);
    };
    layoutViews();
}

void AddressBMapViewController::layoutViews() {
    auto size = view()->bounds().size;
    // For example, a 375-wide view gives a map 250 high, and the list fills the height left below
    // kBarBottom + 250.
    double mapHeight = size.width * 2 / 3;
    bMapView_->setFrame({0, AddressLook::kBarBottom, size.width, mapHeight});
    tableView_->setFrame({0, AddressLook::kBarBottom + mapHeight, size.width,
                          size.height - AddressLook::kBarBottom - mapHeight});
    // The pin is a subview of the map, so it is centred in the map's own coordinates, without
    // kBarBottom. That keeps it over the centre the map reports.
    setCenter(*locationIcon_, {size.width / 2, mapHeight / 2});
}

void AddressBMapViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The progress stays up until the first location fix or failure.
    hud_ = Tools::showProgressWithTitle(std::nullopt);
    locationService_->start();
    // A given starting point is applied here and later fixes leave the map alone.
    if (mapCenterCoordinate_.latitude != 0) bMapView_->setCenterCoordinate(mapCenterCoordinate_, true);
}

void AddressBMapViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    bMapView_->viewWillDisappear();
    bMapView_->onRegionDidChange = nullptr;
    geoCodeSearch_->onReverseGeoCodeResult = nullptr;
}

void AddressBMapViewController::locationUpdated(const kit::Location& location) {
    Tools::hiddenProgress(hud_);
    // Locating stops after the first fix, so at most one fix can move the map.
    locationService_->stop();
    if (mapCenterCoordinate_.latitude == 0) {
        mapCenterCoordinate_ = location.coordinate;
        bMapView_->setCenterCoordinate(mapCenterCoordinate_, true);
    }
}

// The map stays where it is; a later fix must not move it under the customer's finger.
void AddressBMapViewController::locationFailed() {
    Tools::hiddenProgress(hud_);
    locationService_->stop();
}

void AddressBMapViewController::reverseGeoCodeSearch() {
    // A refused search leaves the current list as it is.
    bool accepted = geoCodeSearch_->reverseGeoCode(mapCenterCoordinate_);
    kit::log(accepted ? "map picker: reverse geocoding sent" : "map picker: reverse geocoding refused");
}

void AddressBMapViewController::reverseGeoCodeAnswered(const kit::ReverseGeoCodeResult& result, int error) {
    kit::log("map picker: reverse geocoding answered " + std::to_string(error));
    // A failed or empty answer keeps the rows already shown.
    if (error != 0 || result.poiList.empty()) return;
    searchManager_.modelWithSearchResult(result.poiList, [this] {
        // The list scrolls back to its top so the new places start at the first row.
        tableView_->setContentOffset({0, 0});
        tableView_->reloadData();
    });
}

int AddressBMapViewController::numberOfRows(kit::TableView&, int) {
    return int(searchManager_.searchList().size());
}

std::shared_ptr<kit::TableViewCell> AddressBMapViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    // The class registered in createView makes the dequeued cell a GeoSearchCell.
    auto cell =
        std::dynamic_pointer_cast<GeoSearchCell>(table.dequeueReusableCell(GeoSearchCell::kIdentifier));
    cell->layoutCellWithModels(searchManager_.searchList(), indexPath);
    return cell;
}

void AddressBMapViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    auto receiver = delegate();
    // With no delegate, or one that does not take the selection, the tap does nothing and the page
    // stays.
    if (!receiver || !receiver->answersAddressDidSelected()) return;
    receiver->addressDidSelected(searchManager_.searchList().at(std::size_t(indexPath.row)));
    // The page leaves without showing the tab bar.
    popViewControllerIsShowTabBar(false);
}

}  // namespace qb
