#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/services/GeoCodeSearch.h"
#include "kit/services/Location.h"
#include "kit/services/UserLocationService.h"

namespace qb {

// The app's one location service: one-shot fixes, a position's city and province, and an address's
// coordinate, all in the map service's plane. Answers come later on the main run loop, through the
// blocks given with each request.
class QBLocationServie {
public:
    using SuccessBlock = std::function<void(const kit::Location& location)>;
    using FailureBlock = std::function<void(const kit::ServiceError& error)>;
    using AddressDetailBlock = std::function<void(const std::string& city, const std::string& province)>;
    using AddressCoordinateBlock =
        std::function<void(const std::string& address, kit::Coordinate coordinate)>;
    using CoordinateFailureBlock = std::function<void()>;

    static constexpr const char* kLocationFailedText = "定位失败,请检查GPS";

    static QBLocationServie& sharedLocationService();
    // Tests make their own; the app uses the shared one.
    QBLocationServie();

    // One fix. Every request pending when the fix arrives gets it; a failure of the location service
    // goes to every pending request, which still hears the next fix. Without authorisation the
    // request fails at once (and the message panel says so) without starting the service.
    void locationCoordinateSuccess(SuccessBlock success, FailureBlock failure);
    // False when location use is restricted or denied; not determined counts as allowed.
    static bool checkLocationAuthority();
    // The city and province of a position (either may be empty). A refused search or an error
    // answer calls `failure` instead, when given.
    void locationCityAndProvinceWithCoordinate(const kit::Location& location, AddressDetailBlock success,
                                               const CoordinateFailureBlock& failure = {});
    // The coordinate of an address in a city; `failure` when the geocoder cannot place it.
    void locationCoordinateWithCity(const std::string& city, const std::string& address,
                                    AddressCoordinateBlock success, const CoordinateFailureBlock& failure);

    // The error of a refused fix: the location framework's domain, code 1.
    static kit::ServiceError deniedError();
    bool isLocating() const { return bLocationService->isRunning(); }
    // Forgets the pending fix requests and stops the service, as a new run starts (tests reset the
    // run loop under it).
    void reset();

private:
    struct FixRequest {
        SuccessBlock success;
        FailureBlock failure;
    };
    using SearchId = int;

    void locationUpdated(const kit::Location& location);
    void locationFailed(const kit::ServiceError& error);
    // A search of its own for one geocoding request; it lives until its answer has been handled.
    std::pair<SearchId, kit::GeoCodeSearch&> makeSearch();
    void detachSearch(SearchId id);

    std::unique_ptr<kit::UserLocationService> bLocationService;
    std::vector<FixRequest> pendingFixes_;
    std::map<SearchId, std::unique_ptr<kit::GeoCodeSearch>> searches_;
    SearchId nextSearchId_ = 0;
};

}  // namespace qb
