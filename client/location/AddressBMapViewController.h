#pragma once

#include <memory>
#include <optional>

#include "client/core/BaseViewController.h"
#include "client/location/AddressBMapViewControllerDelegate.h"
#include "client/location/GeoSearchManager.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/MapView.h"
#include "kit/services/UserLocationService.h"
#include "kit/ui/Hud.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"

namespace qb {

// The map picker: a map with a fixed pin in its middle and, below it, the places around the pin,
// listed again each time the map comes to rest. Picking a place tells the delegate and leaves.
// Without a starting point the map centres on the customer's first position.
class AddressBMapViewController : public BaseViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
public:
    static constexpr double kRowHeight = 60;
    static constexpr double kStartZoom = 18;

    // Centred on the customer's position once it is known.
    static std::shared_ptr<AddressBMapViewController> init();
    // Shows `coordinate` first.
    static std::shared_ptr<AddressBMapViewController> initWithCoordinate(kit::Coordinate coordinate);

    std::shared_ptr<AddressBMapViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AddressBMapViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void createView() override;
    // Reverse-geocodes the map's centre.
    void reverseGeoCodeSearch();

    // The map, made on first use.
    const std::shared_ptr<kit::MapView>& bMapView();
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::ImageView>& locationIcon() const { return locationIcon_; }
    const GeoSearchManager& searchManager() const { return searchManager_; }
    kit::Coordinate mapCenterCoordinate() const { return mapCenterCoordinate_; }
    const std::shared_ptr<kit::Hud>& hud() const { return hud_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void locationUpdated(const kit::Location& location);
    void locationFailed();
    void reverseGeoCodeAnswered(const kit::ReverseGeoCodeResult& result, int error);
    void layoutViews();

    std::shared_ptr<kit::MapView> bMapView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Hud> hud_;
    std::weak_ptr<AddressBMapViewControllerDelegate> delegate_;
    std::unique_ptr<kit::UserLocationService> locationService_;
    std::unique_ptr<kit::GeoCodeSearch> geoCodeSearch_;
    GeoSearchManager searchManager_;
    std::shared_ptr<kit::ImageView> locationIcon_;
    kit::Coordinate mapCenterCoordinate_{0, 0};
};

}  // namespace qb
