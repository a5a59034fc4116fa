/*
 * Serves the cart's address chooser, with table rows matching addManager().addressLists() one to
 * one. The base class builds the cells and heights, and a pick is handed to the delegate before
 * the page pops.
 */
#include "client/location/ShopAddressSelectController.h"

#include "kit/ui/NavigationController.h"

namespace qb {

std::shared_ptr<kit::TableViewCell> ShopAddressSelectController::cellForRow(kit::TableView& table,
                                                                            kit::IndexPath indexPath) {
    return chooserCell(table, indexPath, std::size_t(indexPath.row), EditBlock::Drop);
}

std::optional<double> ShopAddressSelectController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    return chooserHeight(std::size_t(indexPath.row));
}

void ShopAddressSelectController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    auto receiver = delegate();
    // Nothing happens without a delegate that answers addressCellDidSelectModel.
    if (!receiver || !receiver->answersAddressCellDidSelectModel()) return;
    auto record = addManager().addressLists().at(std::size_t(indexPath.row));
    // When isCompleteOrAlert returns false, the delegate is not told and the page stays open.
    if (!isCompleteOrAlert(*record)) return;
    receiver->addressCellDidSelectModel(record);
    if (auto* stack = navigationController()) stack->popViewController(true);
}

}  // namespace qb
