#pragma once

#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AreaHandler.h"
#include "client/location/CityHandler.h"

// The calls of the location area (ServerCalls.h has the table's shape).
namespace qb::calls {

QB_CALL(kAreaList, Call<CityIdRequest, AreaHandler::Areas>{{.path = api::kAreaList}});
QB_CALL(kChangeCode, Call<CityCodeRequest, ObjectAnswer<AddressCityListModel>>{{.path = api::kChangeCode}});
QB_CALL(kCityList, Call<NoFields, ObjectAnswer<CityHandler>>{{.path = api::kCityList}});

}  // namespace qb::calls
