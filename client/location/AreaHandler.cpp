/*
 * Turns an area-list answer into a shared AreaHandler, and builds the cache key for one city's
 * areas from the request address, "&" and the city id.
 */
#include "client/location/AreaHandler.h"

#include "client/data/NetWork.h"
#include "client/data/RecordReader.h"
#include "client/data/ServerPaths.h"

namespace qb {

std::shared_ptr<AreaHandler> AreaHandler::initWithNSArray(const AnswerValue& data) {
    return std::make_shared<AreaHandler>(AreaHandler{readAnswer<Areas>(data)});
}

std::string AreaHandler::cacheKey(const std::string& cityId) {
    return NetWork::requestAddress(api::kAreaList) + "&" + cityId;
}

}  // namespace qb
