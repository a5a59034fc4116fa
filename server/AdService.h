#pragma once

#include "server/RouteTable.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace demo {

// A city's adverts and announcement, read once from ads.json and promotions.json: "ad/get_list"
// (the adverts of every city plus the city's own) and "shop/get_promotion" (the city's text; cities
// without one get an empty text).
class AdService {
public:
    // Throws std::runtime_error when a file is missing or of the wrong kind.
    explicit AdService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;

private:
    nlohmann::json adList(const Call& call) const;
    nlohmann::json promotion(const Call& call) const;

    nlohmann::json ads_;
    nlohmann::json promotions_;  // city id -> text
};

}  // namespace demo
