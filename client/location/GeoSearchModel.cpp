/*
 * Copies a service place's name, address, city and coordinate into a new shared GeoSearchModel
 * record.
 */
#include "client/location/GeoSearchModel.h"

namespace qb {

std::shared_ptr<GeoSearchModel> GeoSearchModel::initWithPoiInfo(const kit::PoiInfo& poi) {
    return std::make_shared<GeoSearchModel>(GeoSearchModel{poi.name, poi.address, poi.city, poi.location});
}

}  // namespace qb
