#include "client/data/CityModel.h"

namespace qb {

const RecordFields<CityModel> CityModel::kFields{
    {QB_FIELD(CityModel, city_id), QB_FIELD(CityModel, city_name), QB_FIELD(CityModel, province_id)},
    NullValue::EmptyText};

std::shared_ptr<CityModel> CityModel::initWithDictionary(const AnswerValue& dictionary) {
    auto city = readShared<CityModel>(dictionary);
    // The ids are the default city's unless both came as non-empty texts.
    if (!dictionary["city_id"].isNonEmptyText() || !dictionary["province_id"].isNonEmptyText()) {
        city->city_id = kDefaultCityId;
        city->province_id = kDefaultProvinceId;
    }
    return city;
}

std::shared_ptr<CityModel> CityModel::defaultCity() {
    return initWithDictionary(AnswerValue());
}

}  // namespace qb
