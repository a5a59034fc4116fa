#pragma once

#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AreaHandler.h"
#include "client/location/CityHandler.h"

// The calls of the location area (ServerCalls.h has the table's shape).
namespace qb::calls {

inline constexpr Call<CityIdRequest, AreaHandler::Areas> kAreaList{{.path = api::kAreaList}};
inline constexpr Call<CityCodeRequest, ObjectAnswer<AddressCityListModel>> kChangeCode{
    {.path = api::kChangeCode}};
inline constexpr Call<NoFields, ObjectAnswer<CityHandler>> kCityList{{.path = api::kCityList}};

}  // namespace qb::calls
