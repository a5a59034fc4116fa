#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"

namespace demo {

// The home page's categories, read once from categories.json: "category/get_list".
class CategoryService {
public:
    // Throws std::runtime_error when categories.json is missing or not a JSON list.
    explicit CategoryService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;
    // The top-level categories as categories.json has them; they are also the series of a shop's goods.
    const nlohmann::json& categories() const { return categories_; }

private:
    nlohmann::json list(const Call& call) const;

    nlohmann::json categories_;
};

}  // namespace demo
