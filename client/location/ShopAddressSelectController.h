#pragma once

#include "client/location/AddressChooserController.h"

namespace qb {

// The cart's chooser: the saved addresses only. A pick goes to the delegate (the cart page, which
// decides what to store) and the chooser closes; it stores nothing itself.
class ShopAddressSelectController : public AddressChooserController {
public:
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;
};

}  // namespace qb
