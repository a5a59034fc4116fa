/*
 * Declares the search results controller. It owns its table and its list of cities, and it holds
 * the delegate and the search bar only weakly. When the list is empty, it shows a single
 * placeholder row.
 */
#pragma once

#include <memory>
#include <vector>

#include "client/core/BaseViewController.h"
#include "client/location/CityListModel.h"
#include "client/location/ResultViewControllerDelegate.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"

namespace qb {

// The city search results under the search bar: one row per city, or one unpickable row saying
// nothing was found.
class ResultViewController : public BaseViewController,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate {
public:
    // The text of the single row shown when the list is empty.
    static constexpr const char* kNothingFoundText = "未找到相关位置,请修改重试";
    // The table's top edge; the table fills the rest of the screen below it.
    static constexpr double kTableTop = 64;

    // Replaces the list and reloads the table; the view is loaded first if needed.
    void reloadResultTableviewWithData(std::vector<std::shared_ptr<CityListModel>> dataArray);

    std::shared_ptr<ResultViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ResultViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // The search bar whose editing ends when the list is scrolled.
    void setSearchBar(std::weak_ptr<kit::SearchBar> searchBar) { searchBar_ = std::move(searchBar); }

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::vector<std::shared_ptr<CityListModel>>& dataArray() const { return dataArray_; }

    void createView() override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView&, kit::IndexPath indexPath) override;
    void willBeginDragging(kit::ScrollView&) override;

private:
    // Held weakly, so the controller never keeps its delegate alive; once the delegate is gone,
    // picks are dropped.
    std::weak_ptr<ResultViewControllerDelegate> delegate_;
    std::weak_ptr<kit::SearchBar> searchBar_;
    std::shared_ptr<kit::TableView> tableView_;
    // Row i shows element i; when this is empty, only the placeholder row is shown.
    std::vector<std::shared_ptr<CityListModel>> dataArray_;
};

}  // namespace qb
