/*
 * Reads a city record and falls back to the default ids unless both ids arrived as non-empty text.
 */
#include "client/core/CityModel.h"

namespace qb {

namespace {

// The ids are the default city's unless both came as non-empty texts.
bool isUsableId(const AnswerValue& value, const std::string& id) {
    return value.isText() && !id.empty();
}

}  // namespace

const RecordFields<CityModel> CityModel::kFields{
    {QB_FIELD(CityModel, city_id), QB_FIELD(CityModel, city_name), QB_FIELD(CityModel, province_id)},
    NullValue::EmptyText};

std::shared_ptr<CityModel> CityModel::initWithDictionary(const AnswerValue& dictionary) {
    auto city = readShared<CityModel>(dictionary);
    // Both ids must pass, or both are replaced together, so they never mix; city_name is kept
    // either way.
    bool usable = isUsableId(dictionary["city_id"], city->city_id) &&
                  isUsableId(dictionary["province_id"], city->province_id);
    if (!usable) {
        city->city_id = kDefaultCityId;
        city->province_id = kDefaultProvinceId;
    }
    return city;
}

std::shared_ptr<CityModel> CityModel::defaultCity() {
    // Reads an empty value through the same path, so the fallback rule decides its ids.
    return initWithDictionary(AnswerValue());
}

}  // namespace qb
