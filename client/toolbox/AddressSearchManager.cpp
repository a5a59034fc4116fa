/*
 * Runs a city place search through a PoiSearch made on first use, with a searching HUD shown while
 * it waits. The stored blocks are taken out before being called. A new search replaces the blocks
 * of an earlier one.
 */
#include "client/toolbox/AddressSearchManager.h"

#include <utility>

#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "client/location/PlaceSearchMessages.h"
#include "kit/ui/ViewController.h"

namespace qb {

kit::PoiSearch& AddressSearchManager::poiSearch() {
    if (!poiSearch_) {
        poiSearch_ = std::make_unique<kit::PoiSearch>();
        // The search is the manager's own: its answers never outlive it.
        poiSearch_->onResult = [this](const kit::PoiResult& result, int error) { answered(result, error); };
    }
    return *poiSearch_;
}

void AddressSearchManager::searchAddressWithCity(const std::string& city, const std::string& detailAddress,
                                                 Success success, Failure failure) {
    success_ = std::move(success);
    failure_ = std::move(failure);
    hud_ = PlaceSearchMessages::showSearching();
    // searchInCity returning false means the request never started. The HUD is hidden, failure
    // gets kRefusedMessage, and a toast shows on the tab shell's view when one is registered.
    if (poiSearch().searchInCity(city, detailAddress, 0, PlaceSearchMessages::kPageCapacity)) return;
    PlaceSearchMessages::hide(hud_);
    success_ = nullptr;
    // The failure block is taken out before it is called, so a block that starts a new search
    // keeps its own new blocks.
    if (auto failed = std::exchange(failure_, nullptr)) failed(kRefusedMessage);
    auto shell = WeakDictionary::objectForKey<kit::ViewController>(kTabShellName);
    ShowHUD::showOnlyCustomInfoWithString(kRefusedMessage, nullptr, 3.0, shell ? shell->view() : nullptr);
}

void AddressSearchManager::answered(const kit::PoiResult& result, int error) {
    PlaceSearchMessages::hide(hud_);
    if (error != 0) {
        PlaceSearchMessages::showNotFound();
        success_ = nullptr;
        if (auto failed = std::exchange(failure_, nullptr)) failed(kNotFoundMessage);
        return;
    }
    // No places: the not-found message shows, and both blocks stay stored without being called.
    if (result.pois.empty()) return PlaceSearchMessages::showNotFound();
    // geoManager_ is filled before success receives it.
    geoManager_.modelWithSearchResult(result.pois, [] {});
    failure_ = nullptr;
    if (auto succeeded = std::exchange(success_, nullptr)) succeeded(geoManager_);
}

}  // namespace qb
