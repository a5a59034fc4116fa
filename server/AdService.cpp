/*
 * Serves adverts and promotion texts from ads.json and promotions.json, read once in the
 * constructor and kept in members. The routes that addRoutes registers capture `this`, so the
 * service must outlive their use. adList filters adverts by city. promotion chooses the shop form
 * or the city form. Picture and link paths go out through call.siteAddress.
 */
#include "server/AdService.h"

#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

AdService::AdService(const std::filesystem::path& dataDir)
    : ads_(*DataFile::sharedList(dataDir / "ads.json")) {
    auto promotions = DataFile::sharedObject(dataDir / "promotions.json");
    cityPromotions_ = promotions->value("cities", nlohmann::json::object());
    shopPromotions_ = promotions->value("shops", nlohmann::json::object());
}

void AdService::addRoutes(RouteTable& routes) const {
    routes.add("ad/get_list", Access::Public, [this](const Call& call) { return adList(call); });
    routes.add("shop/get_promotion", Access::Public, [this](const Call& call) { return promotion(call); });
}

nlohmann::json AdService::adList(const Call& call) const {
    auto cityId = call.requiredField("city_id");
    auto answer = nlohmann::json::array();
    for (const auto& ad : ads_) {
        auto target = ad.value("city_id", "");
        // An advert with no "city_id", or an empty one, goes to every city; any other goes only to
        // that city. For example, adverts with "" and "12" answer city 12 with both and city 7
        // with the first only.
        if (!target.empty() && target != cityId) continue;
        auto record = ad;
        record.erase("city_id");
        // "pic" is always set, from an empty path when the advert has none; "url" is set only when
        // it is not empty.
        record["pic"] = call.siteAddress(ad.value("pic", ""));
        if (auto url = ad.value("url", ""); !url.empty()) record["url"] = call.siteAddress(url);
        answer.push_back(std::move(record));
    }
    return Envelope::ok(answer);
}

nlohmann::json AdService::promotion(const Call& call) const {
    // An empty "shop_id" counts as absent, so the city form is used and "city_id" becomes
    // required.
    if (auto shopId = call.field("shop_id"); !shopId.empty()) return shopPromotion(call, shopId);
    auto cityId = call.requiredField("city_id");
    return Envelope::ok({{"txt", cityPromotions_.value(cityId, "")}});
}

nlohmann::json AdService::shopPromotion(const Call& call, const std::string& shopId) const {
    // An unknown shop gets an empty object, so its "txt" is empty and its "img" is siteAddress of
    // an empty path.
    auto promotion = shopPromotions_.value(shopId, nlohmann::json::object());
    return Envelope::ok(
        {{"txt", promotion.value("txt", "")}, {"img", call.siteAddress(promotion.value("img", ""))}});
}

}  // namespace demo
