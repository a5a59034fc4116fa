#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/core/ShowHUD.h"
#include "client/location/GeoSearchManager.h"
#include "kit/services/PoiSearch.h"

namespace qb {

// The place search of one city with blocks in place of a page: the places go to `success`, a
// refusal or an error answer to `failure` with a message.
class AddressSearchManager {
public:
    using Success = std::function<void(const GeoSearchManager& manager)>;
    using Failure = std::function<void(const std::string& message)>;

    static constexpr const char* kRefusedMessage = "位置检索错误";
    static constexpr const char* kNotFoundMessage = "该位置没有找到";

    void searchAddressWithCity(const std::string& city, const std::string& detailAddress, Success success,
                               Failure failure);

private:
    kit::PoiSearch& poiSearch();
    void answered(const kit::PoiResult& result, int error);

    std::unique_ptr<kit::PoiSearch> poiSearch_;
    GeoSearchManager geoManager_;
    Success success_;
    Failure failure_;
    std::shared_ptr<ShowHUD> hud_;
};

}  // namespace qb
