#pragma once

#include "client/core/AnswerShapes.h"
#include "client/core/ServerCalls.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AreaHandler.h"
#include "client/location/CityHandler.h"

namespace qb {

// The calls of the location area (ServerCalls.h has the table's shape).
namespace calls {

inline constexpr Call<CityIdRequest, AreaHandler::Areas> kAreaList{{.path = api::kAreaList}};
inline constexpr Call<CityCodeRequest, ObjectAnswer<AddressCityListModel>> kChangeCode{
    {.path = api::kChangeCode}};
inline constexpr Call<NoFields, ObjectAnswer<CityHandler>> kCityList{{.path = api::kCityList}};

}  // namespace calls

}  // namespace qb
