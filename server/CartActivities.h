#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace demo {

// The shops' gift activities, read once from activities.json: a shop's running offer gives one gift
// for every full pair of an activity item in a cart ("每满2件赠1瓶酸梅汤"), with texts for the cart
// page and, for some shops, an activity coupon.
class CartActivities {
public:
    // Pairs of an item earn one gift each.
    static constexpr long long kItemsPerGift = 2;

    // Throws std::runtime_error when activities.json is missing or not a JSON object.
    explicit CartActivities(const std::filesystem::path& dataDir);

    // The activity keys of a cart answer: "act_status", "act_tips1" to "act_tips5", "act_desc" and
    // "act_ticket" (a coupon dated around `now`, or "" when the shop has none).
    nlohmann::json cartKeys(const std::string& shopId, std::chrono::system_clock::time_point now) const;
    // Whether the shop's activity covers the goods item.
    bool covers(const std::string& shopId, const std::string& goodsId) const;
    // The activity's name, and its gift as a cart line of `count` (without "cart_id" and "user_id").
    std::string actName(const std::string& shopId) const;
    nlohmann::json gift(const std::string& shopId, long long count) const;

private:
    struct Activity {
        std::string name, desc;
        std::set<std::string> goodsIds;
        nlohmann::json gift;
        nlohmann::json tips;    // five texts
        nlohmann::json ticket;  // null when the shop has no coupon
    };

    const Activity* of(const std::string& shopId) const;

    std::map<std::string, Activity> activities_;
};

}  // namespace demo
