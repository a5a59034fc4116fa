/*
 * Runs a keyword place search in one city and lists the hits. createView builds the search bar and
 * table with this page as their delegate, and viewWillAppear stacks the bar under the navigation
 * bar and gives the table the rest of the view. The search button shows a progress message and
 * starts a POI search. Its answer, through a weak reference, hides the message and hands the
 * places to GeoSearchManager, which reloads the table. Choosing a row passes that result to the
 * delegate and goes back.
 */
#include "client/location/AddressSearchViewController.h"

#include "client/core/Tools.h"
#include "client/location/AddressLook.h"
#include "client/location/PlaceSearchMessages.h"

namespace qb {

namespace {

constexpr double kSearchBarHeight = 44;

}  // namespace

void AddressSearchViewController::createView() {
    setTitle(city_);
    // The bar and the table are given a weak reference to this page.
    auto weak = weakAs<AddressSearchViewController>();
    searchBar_ = std::make_shared<kit::SearchBar>();
    searchBar_->setPlaceholder(kPlaceholder);
    searchBar_->setDelegate(weak);
    tableView_ = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableViewStyle::Plain);
    tableView_->setSeparatorColor(kit::Color::rgb255(200, 200, 200));
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    view()->addSubview(searchBar_);
    view()->addSubview(tableView_);
    setAutomaticallyAdjustsScrollViewInsets(false);
}

void AddressSearchViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto size = view()->bounds().size;
    // Example: on a 375 × 667 view the bar spans y 64–108 and the table y 108–667, 559 high.
    searchBar_->setFrame({0, AddressLook::kBarBottom, size.width, kSearchBarHeight});
    double top = AddressLook::kBarBottom + kSearchBarHeight;
    tableView_->setFrame({0, top, size.width, size.height - top});
}

void AddressSearchViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    searchBar_->becomeFirstResponder();
}

kit::PoiSearch& AddressSearchViewController::poiSearch() {
    if (!poiSearch_) {
        poiSearch_ = std::make_unique<kit::PoiSearch>();
        auto weak = weakAs<AddressSearchViewController>();
        // Made on first use; the callback locks a weak reference, so an answer arriving after the
        // page is gone does nothing.
        poiSearch_->onResult = [weak](const kit::PoiResult& result, int error) {
            if (auto page = weak.lock()) page->searchAnswered(result, error);
        };
    }
    return *poiSearch_;
}

void AddressSearchViewController::searchBarSearchButtonClicked(kit::SearchBar&) {
    Tools::hiddenKeyboard();
    hud_ = PlaceSearchMessages::showSearching();
    // Searches from page 0 with the shared page size. When searchInCity returns false, the
    // progress message is hidden here instead of in searchAnswered.
    if (!poiSearch().searchInCity(city_, searchBar_->text(), 0, PlaceSearchMessages::kPageCapacity))
        PlaceSearchMessages::hide(hud_);
}

void AddressSearchViewController::searchAnswered(const kit::PoiResult& result, int error) {
    PlaceSearchMessages::hide(hud_);
    // An error and an empty answer both show the not-found message and clear the list, so earlier
    // hits don't stay on screen.
    if (error != 0 || result.pois.empty()) {
        PlaceSearchMessages::showNotFound();
        return showResults({});
    }
    showResults(result.pois);
}

void AddressSearchViewController::showResults(const std::vector<kit::PoiInfo>& places) {
    geoManager_.modelWithSearchResult(places, [this] { tableView_->reloadData(); });
}

int AddressSearchViewController::numberOfRows(kit::TableView&, int) {
    return int(geoManager_.searchList().size());
}

std::shared_ptr<kit::TableViewCell> AddressSearchViewController::cellForRow(kit::TableView& table,
                                                                            kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, kCellIdentifier);
        cell->textLabel()->setFont(kit::Font::systemFont(15));
        cell->detailTextLabel()->setFont(kit::Font::systemFont(13));
        cell->detailTextLabel()->setTextColor(kit::Color::rgb255(150, 150, 150));
    }
    // The row comes from the count numberOfRows gave; at() throws if the list no longer has it.
    auto& place = *geoManager_.searchList().at(std::size_t(indexPath.row));
    cell->textLabel()->setText(place.name);
    cell->detailTextLabel()->setText(place.address);
    return cell;
}

void AddressSearchViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    auto receiver = delegate();
    // The delegate must still exist and answer yes; otherwise the tap does nothing and the page
    // stays.
    if (!receiver || !receiver->answersGeoSearchAddressDidSelect()) return;
    receiver->geoSearchAddressDidSelect(geoManager_.searchList().at(std::size_t(indexPath.row)));
    back();
}

}  // namespace qb
