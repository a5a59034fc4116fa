// Feeds an arbitrary JSON document to every record reader of the app, as a record, as a list of
// records and as the city list's "data": whatever the server sends, reading must not crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AddressCityModel.h"
#include "client/location/AddressModel.h"
#include "client/location/AreaHandler.h"
#include "client/location/AreaListModel.h"
#include "client/location/CityHandler.h"
#include "client/location/CityListModel.h"
#include "client/location/CityManager.h"
#include "client/location/CityModel.h"
#include "kit/base/AppHome.h"

namespace {

void readAsRecord(const nlohmann::json& value) {
    (void)qb::CityModel::initWithDictionary(value);
    (void)qb::CityListModel::initWithDictionary(value);
    (void)qb::AddressCityModel::initWithDictionary(value);
    (void)qb::AddressCityListModel::initWithDictionary(value);
    (void)qb::AreaListModel::initWithDictionary(value);
    (void)qb::AddressModel::initWithDictionary(value);
    (void)qb::ServerValue::integer(value);
    (void)qb::ServerValue::decimal(value);
    (void)qb::ServerValue::text(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The address reader asks the session, which reads the user defaults: keep them away from ~.
    kit::AppHome::setRoot(std::filesystem::temp_directory_path() / "quimbrel-fuzz-home");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded()) return 0;
    readAsRecord(document);
    if (document.is_structured())
        for (const auto& member : document) readAsRecord(member);
    (void)qb::AreaHandler::initWithNSArray(document);
    (void)qb::CityHandler::initWithNSDictionary(document);
    (void)qb::CityManager::resolvingCityData(document);
    return 0;
}
