/*
 * Declares the area record read from one entry of an area-list answer: five string fields, a field
 * table for the reader and a factory that reads one record.
 */
#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// An area (district) of a city.
class AreaListModel : public kit::Object {
public:
    static std::shared_ptr<AreaListModel> initWithDictionary(const AnswerValue& dictionary);

    std::string area_name;
    std::string area_city;
    std::string area_province;
    std::string area_order;
    std::string area_id;

    // The table the record reader walks to fill the fields; it is defined in the matching source
    // file.
    static const RecordFields<AreaListModel> kFields;
};

}  // namespace qb
