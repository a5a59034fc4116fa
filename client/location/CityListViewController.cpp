/*
 * Builds the city page's table and search bar, then fills them from the cached city list or a
 * server request; both paths end in p_resolvingCityHandlerData. When hot cities exist, section 0
 * holds the hot grid and every letter group is shifted down by one section. Choosing a city from
 * the grid, a row or a search result records its name and ID and loads its areas, from QBCache or
 * the server, into the tool view. The area picked there is held until completion reports all four
 * values to the delegate.
 */
#include "client/location/CityListViewController.h"

#include <algorithm>
#include <cctype>

#include "client/core/QBCache.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/location/LocationCalls.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"

namespace qb {

namespace {

const char* const kHotCityIdentifier = "kHotCityIdentifier";
const char* const kNormalCityIdentifier = "kNormalCityIdentifer";
constexpr double kHotGridRightInset = 15;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An empty search matches nothing. Otherwise the name matches anywhere and the pinyin only at its
// start: "jing" finds "北京" through neither, while "bei" and "京" both find it.
bool matchesSearch(const CityListModel& city, const std::string& loweredText) {
    if (loweredText.empty()) return false;
    return lowered(city.city_name()).find(loweredText) != std::string::npos ||
           lowered(city.city_letter()).starts_with(loweredText);
}

// The list of kind T kept under `key`; null when there is none of that kind.
template <typename T>
std::shared_ptr<T> cachedObject(const std::string& key) {
    auto value = CityListViewController::listCache().objectForKey(key);
    // get_if yields null when the key holds the other kind of list, so an area entry is never
    // mistaken for the city list.
    auto* object = value ? std::get_if<std::shared_ptr<T>>(&*value) : nullptr;
    return object ? *object : nullptr;
}

}  // namespace

// The search bar's delegate is cleared so the bar, which may outlive the page, no longer points at
// it.
CityListViewController::~CityListViewController() {
    resultVC_.reset();
    if (searchBar_) searchBar_->setDelegate({});
}

void CityListViewController::createView() {
    setTitle(kTitle);
    std::weak_ptr<CityListViewController> weak = weakAs<CityListViewController>();

    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    view()->addSubview(tableView_);

    resultVC_ = std::make_shared<ResultViewController>();
    resultVC_->setDelegate(weak);
    searchBar_ = std::make_shared<kit::SearchBar>(
        kit::Rect(0, 0, view()->bounds().size.width, kit::SearchBar::kDefaultHeight));
    searchBar_->setPlaceholder(kSearchPlaceholder);
    searchBar_->setDelegate(weak);
    // The result controller gets the same bar that serves as the table header; p_activateSearch
    // and p_deactivateSearch move that one bar between the two.
    resultVC_->setSearchBar(searchBar_);
    tableView_->setTableHeaderView(searchBar_);

    // The cached list is looked up after the page has come up, never inside its set-up.
    kit::RunLoop::main().post([weak] {
        auto page = weak.lock();
        if (!page) return;
        page->cityHandler_ = cachedObject<CityHandler>(CityHandler::cacheKey());
        // A cached list fills the table at once; otherwise the page stays empty until the request
        // answers.
        if (page->cityHandler_)
            page->p_resolvingCityHandlerData();
        else
            page->requestCityData();
    });
}

void CityListViewController::requestData() {
    // Without a list this only fetches; with one, it posts NetWorkWorks and redraws from the list
    // it already holds.
    if (!cityHandler_) return requestCityData();
    kit::NotificationCenter::defaultCenter().post(NetWorkWorks{});
    p_resolvingCityHandlerData();
}

void CityListViewController::requestCityData() {
    std::weak_ptr<CityListViewController> weak = weakAs<CityListViewController>();
    NetWork::call(calls::kCityList, {}, [weak](const CallResult<CityListAnswer>& result) {
        auto answer = result.answer();
        // A failed call, a missing record or a closed page drops the answer, and nothing is cached
        // because caching happens only in p_resolvingCityResponseDictionary.
        if (auto page = weak.lock(); page && answer && answer->record)
            page->p_resolvingCityResponseDictionary(answer->record);
    });
}

void CityListViewController::p_resolvingCityResponseDictionary(std::shared_ptr<CityHandler> cities) {
    cityHandler_ = std::move(cities);
    listCache().setObject(CityHandler::cacheKey(), cityHandler_);
    p_resolvingCityHandlerData();
}

bool CityListViewController::hasHotCities() const {
    return cityHandler_ && !cityHandler_->hotCitys.empty();
}

void CityListViewController::p_resolvingCityHandlerData() {
    // The grid is built only when hot cities exist; otherwise cellPickerView_ is left unset and
    // section 0 is the first letter group.
    if (hasHotCities()) {
        cellPickerView_ = QBButtonPickerView::initWithType(
            0, QBButtonPickerView::Records(cityHandler_->hotCitys.begin(), cityHandler_->hotCitys.end()));
        std::weak_ptr<CityListViewController> weak = weakAs<CityListViewController>();
        cellPickerView_->qb_buttonClicked([weak](int index) {
            if (auto page = weak.lock()) page->p_hotCityClickWithIndex(index);
        });
    }
    // The titles are rebuilt before the reload so the header and index callbacks see the new
    // sections.
    p_resolvingUITableViewHeaderTitle();
    tableView_->reloadData();
}

void CityListViewController::p_resolvingUITableViewHeaderTitle() {
    tableHeardTitle_.clear();
    if (hasHotCities()) tableHeardTitle_.emplace_back(kHotCityTitle);
    if (cityHandler_)
        for (auto& group : cityHandler_->normalCitys) tableHeardTitle_.push_back(group.front()->city_alpha);
}

int CityListViewController::numberOfSections(kit::TableView&) {
    if (!cityHandler_) return 0;
    // Example: with hot cities and three letter groups there are four sections; table section 2
    // maps to normalCitys[1].
    return int(cityHandler_->normalCitys.size()) + (hasHotCities() ? 1 : 0);
}

int CityListViewController::numberOfRows(kit::TableView&, int section) {
    // Only called with a list present, since numberOfSections returns 0 without one.
    if (hasHotCities() && section == 0) return 1;
    return int(cityHandler_->normalCitys[section - (hasHotCities() ? 1 : 0)].size());
}

std::shared_ptr<kit::TableViewCell> CityListViewController::cellForRow(kit::TableView& table,
                                                                       kit::IndexPath indexPath) {
    if (hasHotCities() && indexPath.section == 0) {
        auto cell = table.dequeueReusableCell(kHotCityIdentifier);
        if (!cell) {
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kHotCityIdentifier);
            cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        }
        // The grid is kept 15 points short of the table's right edge, and its height matches what
        // heightForRow returns for this row.
        cellPickerView_->setFrame(
            {0, 0, table.bounds().size.width - kHotGridRightInset, cellPickerView_->fullHeight()});
        cell->contentView()->addSubview(cellPickerView_);
        return cell;
    }
    auto cell = table.dequeueReusableCell(kNormalCityIdentifier);
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kNormalCityIdentifier);
    auto& group = cityHandler_->normalCitys[indexPath.section - (hasHotCities() ? 1 : 0)];
    cell->textLabel()->setText(group[indexPath.row]->city_name());
    return cell;
}

std::optional<std::string> CityListViewController::titleForHeader(kit::TableView&, int section) {
    if (section < 0 || section >= int(tableHeardTitle_.size())) return {};
    return tableHeardTitle_[section];
}

std::vector<std::string> CityListViewController::sectionIndexTitles(kit::TableView&) {
    auto titles = tableHeardTitle_;
    // The index shows "#" in place of the first title: ["热门城市", "A", "B"] gives ["#", "A", "B"].
    if (!titles.empty()) titles.front().assign(1, '#');
    return titles;
}

std::optional<double> CityListViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    if (hasHotCities() && indexPath.section == 0) return cellPickerView_->fullHeight();
    return kCityRowHeight;
}

void CityListViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    // Taps on the grid row are ignored; the grid's own buttons report through
    // p_hotCityClickWithIndex.
    if (hasHotCities() && indexPath.section == 0) return;
    // The section is converted to a group index here, so p_cityClickWithIndexPath takes group
    // coordinates, not table coordinates.
    p_cityClickWithIndexPath({indexPath.section - (hasHotCities() ? 1 : 0), indexPath.row});
}

void CityListViewController::p_hotCityClickWithIndex(int index) {
    // at() throws on an index outside the list.
    chooseCity(cityHandler_->hotCitys.at(index));
}

void CityListViewController::p_cityClickWithIndexPath(kit::IndexPath indexPath) {
    chooseCity(cityHandler_->normalCitys.at(indexPath.section).at(indexPath.row));
}

void CityListViewController::chooseCity(const std::shared_ptr<CityListModel>& city) {
    // Name and ID are kept so toolViewCompletion can report them with the area picked later.
    cityName_ = city->city_name();
    cityID_ = city->city_id;
    loadAreaDataWithCityID(cityID_);
}

void CityListViewController::resultController(ResultViewController&, const std::string& cityName,
                                              const std::string& cityID) {
    cityName_ = cityName;
    cityID_ = cityID;
    // The search is closed first so the area sheet appears over the plain list.
    p_deactivateSearch();
    loadAreaDataWithCityID(cityID_);
}

void CityListViewController::loadAreaDataWithCityID(const std::string& cityID) {
    // Areas are looked up in QBCache by city ID before any request is made.
    if (auto areas = cachedObject<AreaHandler>(AreaHandler::cacheKey(cityID)))
        return p_resolvingAreaResponseArray(areas);
    requestAreaDataWithCityID(cityID);
}

void CityListViewController::requestAreaDataWithCityID(const std::string& cityID) {
    std::weak_ptr<CityListViewController> weak = weakAs<CityListViewController>();
    // cityID is captured by value so the answer is cached under the city that was asked for, even
    // if the user picks another city before it arrives.
    NetWork::call(calls::kAreaList, {.city_id = cityID},
                  [weak, cityID](const CallResult<AreaListAnswer>& result) {
                      auto answer = result.answer();
                      if (!answer) return;
                      auto areas = std::make_shared<AreaHandler>(AreaHandler{*answer});
                      // The answer is cached before the page check, so it is kept even when the
                      // page has closed.
                      listCache().setObject(AreaHandler::cacheKey(cityID), areas);
                      if (auto page = weak.lock()) page->p_resolvingAreaResponseArray(areas);
                  });
}

void CityListViewController::p_resolvingAreaResponseArray(std::shared_ptr<AreaHandler> areas) {
    areaHandler_ = std::move(areas);
    p_showAreaPickerView();
}

QBToolView& CityListViewController::toolView() {
    if (!toolView_) {
        toolView_ = QBToolView::make();
        toolView_->setDelegate(weakAs<CityListViewController>());
    }
    return *toolView_;
}

void CityListViewController::p_showAreaPickerView() {
    toolView().showToolViewWithDataArray(
        QBButtonPickerView::Records(areaHandler_->areaArray.begin(), areaHandler_->areaArray.end()));
}

void CityListViewController::toolView(QBToolView&, int clickIndex) {
    // A pick only records the area; the page is left only on completion.
    auto& area = areaHandler_->areaArray.at(clickIndex);
    areaName_ = area->area_name;
    areaID_ = area->area_id;
}

void CityListViewController::toolViewCanceled(QBToolView&) {
    // Clearing the area makes a later completion do nothing.
    areaID_.clear();
    areaName_.clear();
}

void CityListViewController::toolViewCompletion(QBToolView&) {
    // Completion with no area picked leaves the page open.
    if (areaID_.empty()) return;
    if (auto receiver = delegate())
        receiver->cityListSelected(*this, {{kCityNameKey, cityName_},
                                           {kCityIdKey, cityID_},
                                           {kAreaNameKey, areaName_},
                                           {kAreaIdKey, areaID_}});
    // The page is left whether or not a delegate is set.
    popViewControllerIsShowTabBar(false);
}

void CityListViewController::updateSearchResultsForSearchController(const std::string& text) {
    searchArray_.clear();
    auto wanted = lowered(text);
    if (cityHandler_)
        std::copy_if(cityHandler_->allCitys.begin(), cityHandler_->allCitys.end(),
                     std::back_inserter(searchArray_),
                     [&](auto& city) { return matchesSearch(*city, wanted); });
    // Empty text hides the results view, whose list is then empty anyway.
    resultVC_->view()->setHidden(text.empty());
    resultVC_->reloadResultTableviewWithData(searchArray_);
}

void CityListViewController::searchBarTextDidBeginEditing(kit::SearchBar&) {
    p_activateSearch();
}

void CityListViewController::searchBarTextDidChange(kit::SearchBar&, const std::string& text) {
    updateSearchResultsForSearchController(text);
}

void CityListViewController::searchBarCancelButtonClicked(kit::SearchBar&) {
    p_deactivateSearch();
}

void CityListViewController::p_activateSearch() {
    // Repeated begin-editing events must not add the result controller twice.
    if (searchActive_) return;
    searchActive_ = true;
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(true, false);
    addChildViewController(resultVC_);
    resultVC_->view()->setFrame(view()->bounds());
    view()->addSubview(resultVC_->view());
    resultVC_->didMoveToParentViewController(this);
    // The bar moves before the table lets go of it, so it never leaves the window and keeps the
    // keyboard focus the tap gave it.
    view()->addSubview(searchBar_);
    // The bar is now a subview of the page, so an empty view with the bar's frame takes its header
    // place and keeps the table's rows where they were.
    tableView_->setTableHeaderView(std::make_shared<kit::View>(searchBar_->frame()));
    p_layoutSearchBar();
    // Text already in the bar is searched at once.
    updateSearchResultsForSearchController(searchBar_->text());
}

void CityListViewController::p_deactivateSearch() {
    if (!searchActive_) return;
    searchActive_ = false;
    // Forced end of editing drops the keyboard before the text is cleared and the results are
    // removed.
    searchBar_->endEditing(kit::View::EndEditing::Force);
    searchBar_->setText({});
    resultVC_->willMoveToParentViewController(nullptr);
    resultVC_->view()->removeFromSuperview();
    resultVC_->removeFromParentViewController();
    // The bar is laid out back at top 0 before it becomes the table header again.
    p_layoutSearchBar();
    tableView_->setTableHeaderView(searchBar_);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, false);
}

// Active, the bar sits under the status bar and the results start right below it.
void CityListViewController::p_layoutSearchBar() {
    // Active, the bar starts at the status bar height; inactive, at the top of the header.
    double top = searchActive_ ? kit::NavigationBar::kStatusBarHeight : 0;
    searchBar_->setFrame({0, top, view()->bounds().size.width, kit::SearchBar::kDefaultHeight});
    searchBar_->layoutIfNeeded();
}

}  // namespace qb
