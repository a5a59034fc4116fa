#pragma once

#include <memory>

namespace qb {

struct GeoSearchModel;

// Told the place picked in the map picker. Optional: a delegate that implements it answers yes first.
class AddressBMapViewControllerDelegate {
public:
    virtual ~AddressBMapViewControllerDelegate() = default;
    virtual bool answersAddressDidSelected() const { return false; }
    virtual void addressDidSelected(const std::shared_ptr<GeoSearchModel>& /*model*/) {}
};

}  // namespace qb
