#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "client/core/BaseViewController.h"
#include "client/core/QBCache.h"
#include "client/data/AnswerShapes.h"
#include "client/location/AreaHandler.h"
#include "client/location/CityHandler.h"
#include "client/location/CityListViewControllerDelegate.h"
#include "client/location/QBButtonPickerView.h"
#include "client/location/QBToolView.h"
#include "client/location/ResultViewController.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"

namespace qb {

// "城市列表": hot cities as a button grid, every city in letter groups with an index, a search by name
// or pinyin, and the chosen city's areas in a bottom sheet. "确定" on the sheet tells the delegate the
// city and area and leaves the page. The lists come from the server once per run, then from QBCache.
class CityListViewController : public BaseViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate,
                               public kit::SearchBarDelegate,
                               public QBToolViewDelegate,
                               public ResultViewControllerDelegate {
public:
    static constexpr const char* kTitle = "城市列表";
    static constexpr const char* kHotCityTitle = "热门城市";
    static constexpr const char* kSearchPlaceholder = "城市/拼音";
    static constexpr const char* kCityNameKey = "city_name_key";
    static constexpr const char* kCityIdKey = "city_id_key";
    static constexpr const char* kAreaNameKey = "area_name_key";
    static constexpr const char* kAreaIdKey = "area_id_key";
    static constexpr double kCityRowHeight = 44;

    // What the page keeps in QBCache for the rest of the run: the city list under
    // CityHandler::cacheKey(), each city's areas under AreaHandler::cacheKey(id).
    using CachedList = std::variant<std::shared_ptr<CityHandler>, std::shared_ptr<AreaHandler>>;
    static kit::MemoryCache<CachedList>& listCache() { return QBCache::sharedInstance<CachedList>(); }

    ~CityListViewController() override;

    std::shared_ptr<CityListViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CityListViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void createView() override;
    void requestData() override;

    // The search: the cities whose name contains the text or whose pinyin begins with it, ignoring
    // case, in server order. Plain text comparison; the text is never read as a pattern.
    void updateSearchResultsForSearchController(const std::string& text);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
    const std::vector<std::string>& tableHeardTitle() const { return tableHeardTitle_; }
    const std::shared_ptr<CityHandler>& cityHandler() const { return cityHandler_; }
    const std::shared_ptr<QBButtonPickerView>& cellPickerView() const { return cellPickerView_; }
    const std::shared_ptr<ResultViewController>& resultVC() const { return resultVC_; }
    const std::vector<std::shared_ptr<CityListModel>>& searchArray() const { return searchArray_; }
    // The area sheet, made on first use.
    QBToolView& toolView();
    const std::string& cityName() const { return cityName_; }
    const std::string& cityID() const { return cityID_; }
    const std::string& areaName() const { return areaName_; }
    const std::string& areaID() const { return areaID_; }
    bool isSearchActive() const { return searchActive_; }

    // Table.
    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeader(kit::TableView&, int section) override;
    std::vector<std::string> sectionIndexTitles(kit::TableView&) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView&, kit::IndexPath indexPath) override;

    // Search bar.
    void searchBarTextDidBeginEditing(kit::SearchBar&) override;
    void searchBarTextDidChange(kit::SearchBar&, const std::string& text) override;
    void searchBarCancelButtonClicked(kit::SearchBar&) override;

    // Area sheet.
    void toolView(QBToolView&, int clickIndex) override;
    void toolViewCanceled(QBToolView&) override;
    void toolViewCompletion(QBToolView&) override;

    // Search result pick.
    void resultController(ResultViewController&, const std::string& cityName,
                          const std::string& cityID) override;

private:
    bool hasHotCities() const;
    void requestCityData();
    void requestAreaDataWithCityID(const std::string& cityID);
    // The city list, read only when the server sent a dictionary.
    using CityListAnswer = ObjectAnswer<CityHandler>;
    // A city's areas. Anything but a list, null included (a city the server knows no areas of),
    // reads as no areas: the sheet shows empty, and the answer is kept like any other.
    using AreaListAnswer = AreaHandler::Areas;

    void p_resolvingCityResponseDictionary(std::shared_ptr<CityHandler> cities);
    void p_resolvingCityHandlerData();
    void p_resolvingUITableViewHeaderTitle();
    void p_resolvingAreaResponseArray(std::shared_ptr<AreaHandler> areas);
    void p_hotCityClickWithIndex(int index);
    void p_cityClickWithIndexPath(kit::IndexPath indexPath);
    void chooseCity(const std::shared_ptr<CityListModel>& city);
    void loadAreaDataWithCityID(const std::string& cityID);
    void p_showAreaPickerView();
    // The search shows its results over the page with the bar at the top, in place of the
    // navigation bar, until it is cancelled or a result is picked.
    void p_activateSearch();
    void p_deactivateSearch();
    void p_layoutSearchBar();

    std::weak_ptr<CityListViewControllerDelegate> delegate_;
    std::shared_ptr<kit::TableView> tableView_;
    std::vector<std::string> tableHeardTitle_;
    std::shared_ptr<CityHandler> cityHandler_;
    std::shared_ptr<AreaHandler> areaHandler_;
    std::shared_ptr<QBButtonPickerView> cellPickerView_;
    std::shared_ptr<QBToolView> toolView_;
    std::shared_ptr<ResultViewController> resultVC_;
    std::string cityName_, cityID_;
    std::string areaName_, areaID_;
    std::shared_ptr<kit::SearchBar> searchBar_;
    bool searchActive_ = false;
    std::vector<std::shared_ptr<CityListModel>> searchArray_;
};

}  // namespace qb
