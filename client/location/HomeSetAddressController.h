#pragma once

#include <memory>

#include "client/location/AddressBMapViewControllerDelegate.h"
#include "client/location/AddressChooserController.h"
#include "client/location/HeightAddressCell.h"
#include "kit/ui/Label.h"

namespace qb {

// The home page's chooser "选择地址": "定位当前地址" (a point on the map), the saved addresses, and
// "管理我的收货地址" (the address book). A pick becomes the session's delivery address and the
// home page's address text, goes to the delegate, and the chooser closes.
class HomeSetAddressController : public AddressChooserController, public AddressBMapViewControllerDelegate {
public:
    static constexpr const char* kLocationText = "定位当前地址";
    static constexpr const char* kCaption = "   我的收货地址";
    static constexpr int kCaptionTag = 10;
    static constexpr double kLocationRowHeight = 54;
    static constexpr double kManageRowHeight = 60;

    void createView() override;
    void startLocation() override;

    bool answersAddressDidSelected() const override { return true; }
    void addressDidSelected(const std::shared_ptr<GeoSearchModel>& model) override;

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    void makeLocationCell();
    void makeCaption();
    void chooseSavedAddress(const std::shared_ptr<AddressModel>& record);

    std::shared_ptr<kit::TableViewCell> locationCell_;
    std::shared_ptr<kit::Label> addressLabel_;
    std::shared_ptr<HeightAddressCell> titleCell_;
    std::shared_ptr<kit::Label> titleLabel_;
};

}  // namespace qb
