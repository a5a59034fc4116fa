#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/catalog/Goods.h"

namespace qb {

// One sub-category of a goods series, holding its goods.
class ClassModel {
public:
    static std::shared_ptr<ClassModel> initWithDictionary(const nlohmann::json& dictionary);

    nlohmann::json son_cat_id, cat_name;
    // Unset when the answer had no list.
    std::optional<std::vector<std::shared_ptr<Goods>>> goods_list;
};

}  // namespace qb
