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
// page and, for some shops, an activity coupon and what an order there offers to share.
class CartActivities {
public:
    // Pairs of an item earn one gift each.
    static constexpr long long kItemsPerGift = 2;
    // The cart page's text above the items the activity does not cover.
    static constexpr std::size_t kOutsideTip = 3;

    struct Activity {
        std::string name, desc;
        std::set<std::string> goodsIds;
        nlohmann::json gift;
        nlohmann::json tips;    // five texts
        nlohmann::json ticket;  // null when the shop has no coupon
        nlohmann::json share;   // {title, content, url}; null when an order there offers none
    };

    // Throws std::runtime_error when activities.json is missing or not a JSON object.
    explicit CartActivities(const std::filesystem::path& dataDir);

    // The activity keys of a cart answer: "act_status", "act_tips1" to "act_tips5", "act_desc" and
    // "act_ticket" (a coupon dated around `now`, or "" when the shop has none).
    nlohmann::json cartKeys(const std::string& shopId, std::chrono::system_clock::time_point now) const;
    // The shop's activity coupon as a coupon record dated around `now`; null when it has none.
    nlohmann::json ticket(const std::string& shopId, std::chrono::system_clock::time_point now) const;
    // The shop's running activity, or null.
    const Activity* of(const std::string& shopId) const;
    // The gifts `count` of the goods item earn in the shop (0 when its activity does not cover it).
    long long giftsFor(const std::string& shopId, const std::string& goodsId, long long count) const;
    // The activity's name, and its gift as a cart line of `count` (without "cart_id" and "user_id").
    std::string actName(const std::string& shopId) const;
    nlohmann::json gift(const std::string& shopId, long long count) const;

private:
    std::map<std::string, Activity> activities_;
};

}  // namespace demo
