/*
 * Serves one-shot location fixes and geocoding. Fix requests queue in pendingFixes_ and start the
 * user-location service. The first update answers and clears the whole queue and stops the
 * service, while a failure reports to the queue but keeps it. Each geocoding request gets its own
 * search stored under a numeric id, and that search is detached as soon as its answer or an
 * immediate refusal arrives.
 */
#include "client/core/QBLocationServie.h"

#include "client/core/Tools.h"
#include "kit/base/RunLoop.h"
#include "kit/services/LocationManager.h"

namespace qb {

QBLocationServie& QBLocationServie::sharedLocationService() {
    static QBLocationServie service;
    return service;
}

QBLocationServie::QBLocationServie() : bLocationService(std::make_unique<kit::UserLocationService>()) {
    // Both handlers capture this, so they rely on this object outliving bLocationService, which it
    // owns.
    bLocationService->onUpdate = [this](const kit::Location& location) { locationUpdated(location); };
    bLocationService->onFailure = [this](const kit::ServiceError& error) { locationFailed(error); };
}

kit::ServiceError QBLocationServie::deniedError() {
    return {kit::LocationManager::kErrorDomain, kit::LocationManager::kErrorDenied, kLocationFailedText};
}

bool QBLocationServie::checkLocationAuthority() {
    auto status = kit::LocationManager::shared().authorizationStatus();
    return status != kit::AuthorizationStatus::Restricted && status != kit::AuthorizationStatus::Denied;
}

void QBLocationServie::locationCoordinateSuccess(SuccessBlock success, FailureBlock failure) {
    if (!checkLocationAuthority()) {
        Tools::showHUD(kLocationFailedText);
        if (failure) failure(deniedError());
        return;
    }
    pendingFixes_.push_back({std::move(success), std::move(failure)});
    bLocationService->start();
}

void QBLocationServie::reset() {
    pendingFixes_.clear();
    bLocationService->stop();
}

void QBLocationServie::locationUpdated(const kit::Location& location) {
    // The queue is taken before stopping and calling back, so a block that asks for a new fix
    // lands in a fresh queue and this stop does not undo its start.
    auto requests = std::exchange(pendingFixes_, {});
    bLocationService->stop();
    for (auto& request : requests)
        if (request.success) request.success(location);
}

void QBLocationServie::locationFailed(const kit::ServiceError& error) {
    // The service keeps running, so these requests still hear the next fix.
    auto requests = pendingFixes_;
    for (auto& request : requests)
        if (request.failure) request.failure(error);
}

std::pair<QBLocationServie::SearchId, kit::GeoCodeSearch&> QBLocationServie::makeSearch() {
    // Ids count up from 0, so each live search has its own key in searches_.
    auto id = nextSearchId_++;
    auto& search = *(searches_[id] = std::make_unique<kit::GeoCodeSearch>());
    return {id, search};
}

void QBLocationServie::detachSearch(SearchId id) {
    // Nothing happens for an id that has already been detached.
    auto node = searches_.extract(id);
    if (node.empty()) return;
    // The search may be delivering the answer right now: let it go on the next turn.
    kit::RunLoop::main().post([search = std::shared_ptr<kit::GeoCodeSearch>(std::move(node.mapped()))] {});
}

void QBLocationServie::locationCityAndProvinceWithCoordinate(const kit::Location& location,
                                                             AddressDetailBlock success,
                                                             const CoordinateFailureBlock& failure) {
    auto [id, search] = makeSearch();
    search.onReverseGeoCodeResult = [this, id = id, success = std::move(success), failure](
                                        const kit::ReverseGeoCodeResult& result, int error) {
        detachSearch(id);
        if (error != 0) {
            if (failure) failure();
        } else if (success) {
            success(result.addressDetail.city, result.addressDetail.province);
        }
    };
    // A search refused at once never answers, so it is detached and failure is called right away.
    if (!search.reverseGeoCode(location.coordinate)) {
        detachSearch(id);
        if (failure) failure();
    }
}

void QBLocationServie::locationCoordinateWithCity(const std::string& city, const std::string& address,
                                                  AddressCoordinateBlock success,
                                                  const CoordinateFailureBlock& failure) {
    auto [id, search] = makeSearch();
    search.onGeoCodeResult = [this, id = id, success = std::move(success), failure](
                                 const kit::GeoCodeResult& result, int error) {
        detachSearch(id);
        if (error != 0) {
            if (failure) failure();
        } else if (success) {
            success(result.address, result.location);
        }
    };
    if (!search.geoCode(city, address)) {
        detachSearch(id);
        if (failure) failure();
    }
}

}  // namespace qb
