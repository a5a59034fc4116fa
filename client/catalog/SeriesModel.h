#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/ClassModel.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// One goods series (top-level category) of a shop's goods tree.
class SeriesModel {
public:
    static const RecordFields<SeriesModel> kFields;

    static std::shared_ptr<SeriesModel> initWithDictionary(const AnswerValue& dictionary);

    long long cat_id = 0;
    std::string cat_name, pic;
    long long cat_type = 0;
    // The sub-categories; unset when the answer had no list.
    std::optional<std::vector<std::shared_ptr<ClassModel>>> list;
};

}  // namespace qb
