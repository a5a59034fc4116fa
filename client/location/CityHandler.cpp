/*
 * Reads the hot cities and all cities from the answer, then files each city of the full list into
 * letter groups and sorts the groups by letter; cacheKey ties the cached handler to the city
 * list's request address.
 */
#include "client/location/CityHandler.h"

#include "client/data/NetWork.h"
#include "client/data/RecordReader.h"
#include "client/data/ServerPaths.h"

namespace qb {

std::shared_ptr<CityHandler> CityHandler::initWithNSDictionary(const AnswerValue& data) {
    using Cities = std::vector<std::shared_ptr<CityListModel>>;
    auto handler = std::make_shared<CityHandler>();
    handler->hotCitys = readAnswer<Cities>(data["host_city"]);
    handler->allCitys = readAnswer<Cities>(data["city_list"]);
    for (auto& city : handler->allCitys) addToCityGroups(handler->normalCitys, city);
    sortCityGroups(handler->normalCitys);
    return handler;
}

std::string CityHandler::cacheKey() {
    return NetWork::requestAddress(api::kCityList);
}

}  // namespace qb
