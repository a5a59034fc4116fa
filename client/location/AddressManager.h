#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/data/AddressModel.h"
#include "kit/ui/IndexPath.h"

namespace qb {

// Holds the address records of a list answer and their row heights, and has the records that lack
// a coordinate geocoded; each answer fills only its own record, later, without redrawing anything.
class AddressManager {
public:
    using Finish = std::function<void()>;
    using Records = std::vector<std::shared_ptr<AddressModel>>;

    // Keeps the records of a list answer in order, starts the geocoding, then calls `finish`.
    void modelWithObject(Records records, const Finish& finish);
    // The height of the text "city street detail" at 14 pt in the screen width minus 30, plus 110.
    static double heightForCellWithModel(const AddressModel& model);
    float cellHeightWithIndexPath(kit::IndexPath indexPath) const;

    const Records& addressLists() const { return addressLists_; }
    void setAddressLists(Records records) { addressLists_ = std::move(records); }

    // "城市 街道 门牌": the line a row shows under the name.
    static std::string addressLine(const AddressModel& model);

private:
    static void geocode(const std::shared_ptr<AddressModel>& model);

    Records addressLists_;
    std::vector<double> cell_heights_;
};

}  // namespace qb
