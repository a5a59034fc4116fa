/*
 * Declares the place search page, which is its own search-bar delegate and its own table data
 * source and delegate. The caller sets the city before the page is built, because createView makes
 * it the title and every search is limited to it. The delegate is held weakly and is looked up
 * again on each selection.
 */
#pragma once

#include <memory>
#include <string>

#include "client/core/BaseViewController.h"
#include "client/core/ShowHUD.h"
#include "client/location/AddressSearchViewControllerDelegate.h"
#include "client/location/GeoSearchManager.h"
#include "kit/services/PoiSearch.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"

namespace qb {

// The place search: places of one city (the title) found by a keyword; picking one tells the
// delegate and goes back.
class AddressSearchViewController : public BaseViewController,
                                    public kit::SearchBarDelegate,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
public:
    static constexpr const char* kPlaceholder = "写字楼、小区、学校、街道";
    static constexpr const char* kCellIdentifier = "cellIde";

    const std::string& city() const { return city_; }
    void setCity(std::string city) { city_ = std::move(city); }
    // Locks the weak reference; null once the delegate is gone.
    std::shared_ptr<AddressSearchViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AddressSearchViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void createView() override;

    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const GeoSearchManager& geoManager() const { return geoManager_; }

    void searchBarSearchButtonClicked(kit::SearchBar& bar) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewWillAppear(bool animated) override;
    // The search bar takes the keyboard: it can only once the page is on screen.
    void viewDidAppear(bool animated) override;

private:
    // Makes the search object on first use and wires its answer to searchAnswered.
    kit::PoiSearch& poiSearch();
    void searchAnswered(const kit::PoiResult& result, int error);
    void showResults(const std::vector<kit::PoiInfo>& places);

    std::string city_;
    // Weak, so the page never keeps its delegate alive.
    std::weak_ptr<AddressSearchViewControllerDelegate> delegate_;
    std::shared_ptr<kit::SearchBar> searchBar_;
    std::shared_ptr<kit::TableView> tableView_;
    std::unique_ptr<kit::PoiSearch> poiSearch_;
    // Holds the current results that numberOfRows, cellForRow and didSelectRow all read.
    GeoSearchManager geoManager_;
    // The progress message of the search in flight, hidden when the search answers or fails to
    // start.
    std::shared_ptr<ShowHUD> hud_;
};

}  // namespace qb
