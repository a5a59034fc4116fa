#pragma once

#include "client/location/AddressViewController.h"

namespace qb {

// What both address choosers ("选择地址") change of the address book: they load only for a
// logged-in customer, keep the tab bar hidden, show the saved addresses as chooser rows (no edit
// bar, the default dot) and cover an empty list only below the location row.
class AddressChooserController : public AddressViewController {
public:
    static constexpr const char* kTitle = "选择地址";
    // Where the cover of an empty list starts: below the location row.
    static constexpr double kCoverTop = 118;

    void createView() override;
    void requestData() override;
    void back() override;

protected:
    void viewWillAppear(bool animated) override;
    std::shared_ptr<kit::View> makeEmptyView() override;
    // The saved address `record` as a chooser row.
    std::shared_ptr<kit::TableViewCell> chooserCell(kit::TableView& table, kit::IndexPath indexPath,
                                                    std::size_t record, EditBlock edit);
    // The book's height of the address less its hidden edit bar.
    double chooserHeight(std::size_t record);
};

}  // namespace qb
