#include "client/location/AreaHandler.h"

#include <nlohmann/json.hpp>

#include "client/core/NetWork.h"
#include "client/core/ServerPaths.h"

namespace qb {

std::shared_ptr<AreaHandler> AreaHandler::initWithNSArray(const nlohmann::json& data) {
    auto handler = std::make_shared<AreaHandler>();
    if (data.is_array())
        for (auto& entry : data) handler->areaArray.push_back(AreaListModel::initWithDictionary(entry));
    return handler;
}

std::string AreaHandler::cacheKey(const std::string& cityId) {
    return NetWork::requestAddress(api::kAreaList) + "&" + cityId;
}

}  // namespace qb
