/*
 * Finds the device's position, its city and the offline map's city code, or the city and address
 * of a given coordinate, and reports the result to the delegate. The first path runs as a chain:
 * startGetLocationInfo shows a HUD and asks the location service for a fix, then
 * startGeoSearchCity starts a reverse geocode, and its answer runs startGeoSearchCityID, which
 * reads the city code and tells the delegate. reverseGeoCodeWithLocation uses a second search
 * whose answer goes straight to the delegate, with no HUD. Every failure passes through fail,
 * which hides the HUD before it tells the delegate.
 */
#include "client/location/QBLocationGeoInfo.h"

#include "client/core/QBLocationServie.h"
#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "kit/base/Format.h"
#include "kit/ui/Window.h"

namespace qb {

QBLocationGeoInfo::~QBLocationGeoInfo() {
    hideHUD();
}

void QBLocationGeoInfo::startGetLocationInfo() {
    showHUD =
        ShowHUD::showText(std::nullopt, nullptr, WeakDictionary::objectForKey<kit::Window>(kWindowName));
    // The location service may answer after the owner has let go; the weak pointer then fails to
    // lock and the answer is dropped.
    std::weak_ptr<QBLocationGeoInfo> weak = sharedAs<QBLocationGeoInfo>();
    QBLocationServie::sharedLocationService().locationCoordinateSuccess(
        [weak](const kit::Location& location) {
            if (auto self = weak.lock()) {
                self->location_ = location;
                self->startGeoSearchCity();
            }
        },
        [weak](const kit::ServiceError& error) {
            if (auto self = weak.lock()) self->fail(error);
        });
}

void QBLocationGeoInfo::startGeoSearchCity() {
    // This fails at once when no fix is stored yet, or when the search refuses to start; a started
    // search answers through the callback set in geoCodeSearch.
    if (!location_ || !geoCodeSearch().reverseGeoCode(location_->coordinate))
        fail(kCitySearchError, kCitySearchRefusedText);
}

void QBLocationGeoInfo::startGeoSearchCityID() {
    auto records = offLineMap_.searchCity(city_);
    // The HUD is hidden before either outcome; fail hides it again, which does nothing because
    // hideHUD reset it.
    hideHUD();
    if (records.empty()) return fail(kCityIdSearchError, kCityIdSearchErrorText);
    // Only the first matching record is used; for example, a cityID of 131 is stored as the string
    // "131".
    cityCode_ = kit::format("%d", records.front().cityID);
    if (auto receiver = delegate()) receiver->didUpdateLocationInfo(*this);
}

void QBLocationGeoInfo::reverseGeoCodeWithLocation(kit::Coordinate coordinate) {
    if (!locationGeoSearch().reverseGeoCode(coordinate)) fail(kCitySearchError, kCitySearchRefusedText);
}

// The searches belong to this object, so their callbacks never outlive it.
kit::GeoCodeSearch& QBLocationGeoInfo::geoCodeSearch() {
    // The search is created on first use and then reused, so its callback is set only once.
    if (!geoCodeSearch_) {
        geoCodeSearch_ = std::make_unique<kit::GeoCodeSearch>();
        geoCodeSearch_->onReverseGeoCodeResult = [this](const kit::ReverseGeoCodeResult& result, int error) {
            if (!acceptAnswer(error)) return;
            city_ = result.addressDetail.city;
            startGeoSearchCityID();
        };
    }
    return *geoCodeSearch_;
}

kit::GeoCodeSearch& QBLocationGeoInfo::locationGeoSearch() {
    if (!locationGeoSearch_) {
        locationGeoSearch_ = std::make_unique<kit::GeoCodeSearch>();
        locationGeoSearch_->onReverseGeoCodeResult = [this](const kit::ReverseGeoCodeResult& result,
                                                            int error) {
            if (!acceptAnswer(error)) return;
            if (auto receiver = delegate())
                receiver->reverseGeoCodeLocationInfo(*this, result.location, result.addressDetail.city,
                                                     result.address);
        };
    }
    return *locationGeoSearch_;
}

bool QBLocationGeoInfo::acceptAnswer(int error) {
    if (error == 0) return true;
    fail(kCitySearchError, kReverseGeoCodeErrorText);
    return false;
}

void QBLocationGeoInfo::hideHUD() {
    if (showHUD) showHUD->hide();
    // Because of the reset, a second call finds showHUD empty and does nothing.
    showHUD.reset();
}

void QBLocationGeoInfo::fail(const kit::ServiceError& error) {
    hideHUD();
    if (auto receiver = delegate()) receiver->didFailToLocationGeoInfoWithError(*this, error);
}

void QBLocationGeoInfo::fail(int code, const char* description) {
    fail(kit::ServiceError{kQBLocationErrorDomain, code, description});
}

}  // namespace qb
