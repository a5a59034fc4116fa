#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/Goods.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// One sub-category of a goods series, holding its goods.
class ClassModel {
public:
    static const RecordFields<ClassModel> kFields;

    static std::shared_ptr<ClassModel> initWithDictionary(const AnswerValue& dictionary);

    std::string son_cat_id, cat_name;
    // Unset when the answer had no list.
    std::optional<std::vector<std::shared_ptr<Goods>>> goods_list;
};

}  // namespace qb
