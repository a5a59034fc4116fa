#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"
#include "client/location/AddressCityModel.h"

namespace qb {

// The answer of a city code look-up: the city of the code and the whole city list in letter groups.
struct AddressCityListModel {
    static std::shared_ptr<AddressCityListModel> initWithDictionary(const AnswerValue& dictionary);

    std::string city_ishot;
    std::string city_id;
    std::string city_alpha;
    std::string city_order;
    std::string city_baiducode;
    std::string city_name;
    std::string city_province;
    // Grouped by letter once read.
    std::vector<std::vector<std::shared_ptr<AddressCityModel>>> citylist;

    static const RecordFields<AddressCityListModel> kFields;
    // The keys initWithDictionary reads itself, beside its table.
    static const std::vector<ValueShape::Field> kKeysReadByHand;
};

}  // namespace qb
