#pragma once

#include <string>

#include "client/core/StandInPage.h"
#include "kit/services/Location.h"

namespace qb {

// The route page to one shop, opened with the shop's coordinate (BD-09) and city.
class BMapNavigateViewController : public StandInPage {
public:
    BMapNavigateViewController() : StandInPage("路线") {}
    kit::Coordinate endCoordinate() const { return endCoordinate_; }
    void setEndCoordinate(kit::Coordinate coordinate) { endCoordinate_ = coordinate; }
    const std::string& shopCity() const { return shopCity_; }
    void setShopCity(std::string city) { shopCity_ = std::move(city); }
    bool isShowTabbar() const { return isShowTabbar_; }
    void setIsShowTabbar(bool show) { isShowTabbar_ = show; }

private:
    kit::Coordinate endCoordinate_;
    std::string shopCity_;
    bool isShowTabbar_ = false;
};

}  // namespace qb
