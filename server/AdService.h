#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "server/RouteTable.h"

namespace demo {

// Adverts and announcements, read once from ads.json and promotions.json: "ad/get_list" (the
// adverts of every city plus the city's own) and "shop/get_promotion", which has two forms: with a
// "shop_id" the shop's text and picture, else the text of the "city_id". A city or shop without
// one gets empty texts.
class AdService {
public:
    // Throws std::runtime_error when a file is missing or of the wrong kind.
    explicit AdService(const std::filesystem::path& dataDir);

    void addRoutes(RouteTable& routes) const;

private:
    nlohmann::json adList(const Call& call) const;
    nlohmann::json promotion(const Call& call) const;
    nlohmann::json shopPromotion(const Call& call, const std::string& shopId) const;

    nlohmann::json ads_;
    nlohmann::json cityPromotions_;  // city id -> text
    nlohmann::json shopPromotions_;  // shop id -> {"txt", "img"}
};

}  // namespace demo
