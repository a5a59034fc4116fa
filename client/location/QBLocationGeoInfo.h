#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/core/ShowHUD.h"
#include "client/location/QBLocationGeoInfoDelegate.h"
#include "kit/base/Object.h"
#include "kit/services/GeoCodeSearch.h"
#include "kit/services/OfflineMap.h"

namespace qb {

// A position finder a page makes for one use (std::make_shared) and keeps while it wants answers:
// either a fix, its city and the map service's city code, or a coordinate's city and address.
// Answers go to the delegate; once the object is gone, late answers reach nobody.
class QBLocationGeoInfo : public kit::Object {
public:
    static constexpr const char* kQBLocationErrorDomain = "kQBLocationErrorDomain";
    static constexpr int kCityIdSearchError = -745;
    static constexpr int kCitySearchError = -746;
    static constexpr const char* kCityIdSearchErrorText = "搜索城市ID错误";
    static constexpr const char* kCitySearchRefusedText = "搜索城市错误";
    static constexpr const char* kReverseGeoCodeErrorText = "反地理编码搜索出错";

    // A finder let go mid-chain takes its loading HUD with it.
    ~QBLocationGeoInfo() override;

    // Fix, then its city, then the city code; a loading HUD stays over the main window meanwhile.
    void startGetLocationInfo();
    // The two later steps of that chain.
    void startGeoSearchCity();
    void startGeoSearchCityID();
    // The city and formatted address of a coordinate.
    void reverseGeoCodeWithLocation(kit::Coordinate coordinate);

    const std::string& city() const { return city_; }
    const std::string& cityCode() const { return cityCode_; }
    const std::optional<kit::Location>& location() const { return location_; }

    std::shared_ptr<QBLocationGeoInfoDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QBLocationGeoInfoDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<ShowHUD> showHUD;

protected:
    std::string city_;

private:
    kit::GeoCodeSearch& geoCodeSearch();
    kit::GeoCodeSearch& locationGeoSearch();
    void hideHUD();
    void fail(const kit::ServiceError& error);
    void fail(int code, const char* description);
    // Shared by both searches: an error answer fails the chain.
    bool acceptAnswer(int error);

    std::string cityCode_;
    std::optional<kit::Location> location_;
    std::weak_ptr<QBLocationGeoInfoDelegate> delegate_;
    std::unique_ptr<kit::GeoCodeSearch> geoCodeSearch_;
    std::unique_ptr<kit::GeoCodeSearch> locationGeoSearch_;
    kit::OfflineMap offLineMap_;
};

}  // namespace qb
