#include "client/location/AreaHandler.h"

#include "client/core/NetWork.h"
#include "client/core/RecordReader.h"
#include "client/core/ServerPaths.h"

namespace qb {

std::shared_ptr<AreaHandler> AreaHandler::initWithNSArray(const AnswerValue& data) {
    return std::make_shared<AreaHandler>(AreaHandler{readAnswer<Areas>(data)});
}

std::string AreaHandler::cacheKey(const std::string& cityId) {
    return NetWork::requestAddress(api::kAreaList) + "&" + cityId;
}

}  // namespace qb
