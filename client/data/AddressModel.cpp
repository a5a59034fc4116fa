/*
 * Reads delivery addresses from server records through the kFields table, then marks each as
 * default by comparing its id with the session's current address; the coordinate is converted to
 * and from the lat and lng texts.
 */
#include "client/data/AddressModel.h"

#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "kit/base/Format.h"

namespace qb {

// The server's own "default" is not read: whether an address is the current one is the session's.
const RecordFields<AddressModel> AddressModel::kFields{
    QB_FIELD(AddressModel, phone),     QB_FIELD(AddressModel, provinceid),
    QB_FIELD(AddressModel, userid),    QB_FIELD(AddressModel, cityname),
    QB_FIELD(AddressModel, addressid), QB_FIELD(AddressModel, address),
    QB_FIELD(AddressModel, cityid),    QB_FIELD(AddressModel, username),
    QB_FIELD(AddressModel, areaid),    QB_FIELD(AddressModel, provincename),
    QB_FIELD(AddressModel, areaname),  QB_FIELD(AddressModel, district),
    QB_FIELD(AddressModel, lat),       QB_FIELD(AddressModel, lng),
};

std::shared_ptr<AddressModel> AddressModel::initWithDictionary(const AnswerValue& dictionary) {
    auto model = readShared<AddressModel>(dictionary);
    auto current = User::shareInstance().addressModel();
    // With no current address the id is compared with the empty text, which reads as 0, so an
    // address whose id also reads as 0 is marked default.
    model->default_add = isSameAddressId(model->addressid, current ? current->addressid : "");
    return model;
}

bool AddressModel::isSameAddressId(const std::string& one, const std::string& other) {
    return ServerValue::integer(one) == ServerValue::integer(other);
}

kit::Coordinate AddressModel::coordinate() const {
    return {ServerValue::decimal(lat.value_or("")), ServerValue::decimal(lng.value_or(""))};
}

void AddressModel::setCoordinate(kit::Coordinate coordinate) {
    // For example, a latitude of 31.2 is kept as "31.200000".
    lat = kit::format("%lf", coordinate.latitude);
    lng = kit::format("%lf", coordinate.longitude);
}

}  // namespace qb
