#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"
#include "client/location/CityGroups.h"
#include "client/location/CityListModel.h"

namespace qb {

// The parsed city list (api::kCityList): hot cities, every city, and the cities in letter groups.
// Built once per run and kept in QBCache; never changed after it is built.
class CityHandler {
public:
    // The "data" object of the answer; a missing or malformed list counts as empty.
    static std::shared_ptr<CityHandler> initWithNSDictionary(const AnswerValue& data);
    // QBCache key of the handler: the full request address of the city list.
    static std::string cacheKey();

    CityGroupList<CityListModel> normalCitys;
    std::vector<std::shared_ptr<CityListModel>> hotCitys;
    std::vector<std::shared_ptr<CityListModel>> allCitys;
};

// A city list answer is read by its handler.
inline void readInto(std::shared_ptr<CityHandler>& member, const AnswerValue& value) {
    member = CityHandler::initWithNSDictionary(value);
}

// What the handler reads: the hot cities and every city.
inline ValueShape shapeOf(TypeTag<CityHandler>) {
    using Cities = std::vector<std::shared_ptr<CityListModel>>;
    return {ValueShape::Kind::Record, nullptr,
            [] {
                return std::vector<ValueShape::Field>{{"host_city", &shapeFor<Cities>},
                                                      {"city_list", &shapeFor<Cities>}};
            },
            &typeid(CityHandler)};
}

}  // namespace qb
