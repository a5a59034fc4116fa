#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"

namespace qb {

// A home category of api::kCategoryList.
class CategoryModel {
public:
    static const RecordFields<CategoryModel> kFields;

    static std::shared_ptr<CategoryModel> initWithDictionary(const AnswerValue& dictionary);

    long long categoryId() const { return cat_id; }
    // The sub-category ids joined with ",": the "son_cat_id" of a category shortcut.
    std::string joinedCatIds() const;

    std::string cat_name;
    long long cat_type = 0;
    // Empty when the answer had no list.
    std::vector<std::string> cat_ids;
    long long cat_id = 0;
    std::string pic;
};

}  // namespace qb
