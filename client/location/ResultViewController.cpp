/*
 * Shows city search results in a table that starts 64 points from the top, with the controller
 * serving as both the data source and the delegate. reloadResultTableviewWithData replaces the
 * list and reloads it. When the list is empty, the table shows a single row with
 * kNothingFoundText, and selecting that row does nothing. A pick passes the city's name and id to
 * the delegate.
 */
#include "client/location/ResultViewController.h"

#include "kit/ui/Screen.h"

namespace qb {

namespace {

const char* const kCellIdentifier = "cellIde";

}  // namespace

void ResultViewController::createView() {
    auto screen = kit::Screen::main().bounds().size;
    // The table frame already starts at kTableTop, so automatic insets would push the rows down a
    // second time.
    setAutomaticallyAdjustsScrollViewInsets(false);
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect(0, kTableTop, screen.width, screen.height - kTableTop), kit::TableViewStyle::Plain);
    tableView_->setDataSource(weakAs<ResultViewController>());
    tableView_->setDelegate(weakAs<ResultViewController>());
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    view()->addSubview(tableView_);
}

void ResultViewController::reloadResultTableviewWithData(
    std::vector<std::shared_ptr<CityListModel>> dataArray) {
    dataArray_ = std::move(dataArray);
    // This can be called before the page is shown; loading the view first makes sure tableView_
    // exists.
    loadViewIfNeeded();
    tableView_->reloadData();
}

int ResultViewController::numberOfRows(kit::TableView&, int) {
    // An empty list still reports 1 row, which holds the placeholder text.
    return dataArray_.empty() ? 1 : int(dataArray_.size());
}

std::shared_ptr<kit::TableViewCell> ResultViewController::cellForRow(kit::TableView& table,
                                                                     kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel()->setText(dataArray_.empty() ? kNothingFoundText
                                                  : dataArray_[indexPath.row]->city_name());
    return cell;
}

void ResultViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    // The row is deselected first, even when it is the placeholder that is then ignored.
    table.deselectRow(indexPath, true);
    if (dataArray_.empty()) return;
    auto& city = dataArray_[indexPath.row];
    if (auto receiver = delegate()) receiver->resultController(*this, city->city_name(), city->city_id);
}

void ResultViewController::willBeginDragging(kit::ScrollView&) {
    // Any drag of the list ends editing on the search bar, if that bar still exists.
    if (auto bar = searchBar_.lock()) bar->endEditing(kit::View::EndEditing::Force);
}

}  // namespace qb
