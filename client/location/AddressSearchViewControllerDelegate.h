#pragma once

#include <memory>

namespace qb {

struct GeoSearchModel;

// Told the place picked in the place search. Optional: a delegate that implements it answers yes first.
class AddressSearchViewControllerDelegate {
public:
    virtual ~AddressSearchViewControllerDelegate() = default;
    virtual bool answersGeoSearchAddressDidSelect() const { return false; }
    virtual void geoSearchAddressDidSelect(const std::shared_ptr<GeoSearchModel>& /*model*/) {}
};

}  // namespace qb
