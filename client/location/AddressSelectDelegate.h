#pragma once

#include <memory>

namespace qb {

class AddressModel;

// Told the delivery address the customer chose in the address book or a chooser. The method is
// optional: a delegate that implements it also answers yes to the question before it.
class AddressSelectDelegate {
public:
    virtual ~AddressSelectDelegate() = default;
    virtual bool answersAddressCellDidSelectModel() const { return false; }
    virtual void addressCellDidSelectModel(const std::shared_ptr<AddressModel>& /*model*/) {}
};

}  // namespace qb
