#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// A home category of api::kCategoryList. Fields keep the values as received.
class CategoryModel {
public:
    static std::shared_ptr<CategoryModel> initWithDictionary(const nlohmann::json& dictionary);

    long long categoryId() const;
    // The sub-category ids joined with ",": the "son_cat_id" of a category shortcut.
    std::string joinedCatIds() const;

    nlohmann::json cat_name, cat_type, cat_ids, cat_id, pic;
};

}  // namespace qb
