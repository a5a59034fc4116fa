#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// A city of the list that comes with a city code look-up (api::kChangeCode).
struct AddressCityModel {
    static std::shared_ptr<AddressCityModel> initWithDictionary(const AnswerValue& dictionary);

    std::string city_id;
    std::string city_name;
    std::string city_alpha;

    static const RecordFields<AddressCityModel> kFields;
};

}  // namespace qb
