#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/catalog/ClassModel.h"

namespace qb {

// One goods series (top-level category) of a shop's goods tree.
class SeriesModel {
public:
    static std::shared_ptr<SeriesModel> initWithDictionary(const nlohmann::json& dictionary);

    nlohmann::json cat_id, cat_name, pic, cat_type;
    // The sub-categories; unset when the answer had no list.
    std::optional<std::vector<std::shared_ptr<ClassModel>>> list;
};

}  // namespace qb
