#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// A city of the chain. Every field is text; a record without a usable city and province id is the
// default city, Beijing ("133" in province "18").
class CityModel : public kit::Object {
public:
    static constexpr const char* kDefaultCityId = "133";
    static constexpr const char* kDefaultProvinceId = "18";

    static std::shared_ptr<CityModel> initWithDictionary(const AnswerValue& dictionary);
    // The default city without a name.
    static std::shared_ptr<CityModel> defaultCity();

    std::string city_id;
    std::string city_name;
    std::string province_id;

    static const RecordFields<CityModel> kFields;
};

}  // namespace qb
