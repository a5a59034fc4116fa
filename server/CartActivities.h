#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace demo {

// The shops' gift activities, read once from activities.json: a shop's running offer gives one gift
// for every full pair of an activity item ("每满2件赠1瓶酸梅汤"), with texts for the cart page and,
// for some shops, an activity coupon and what an order there offers to share. The cart and the
// order follow the same rule: the gifts come with the activity, whatever the amount; the coupon
// only takes its discount off from its start price ("满80元减10元"). The cart shows the activity as
// taken; an order takes it when it names the shop's coupon, or always where the activity has none.
class CartActivities {
public:
    // Pairs of an item earn one gift each.
    static constexpr long long kItemsPerGift = 2;
    // The cart page's text above the items the activity does not cover.
    static constexpr std::size_t kOutsideTip = 3;

    struct Activity {
        std::string id, name, desc;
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
    // How `count` of the goods item split in the shop: the items that earn gifts, and their gifts (none
    // when its activity does not cover the item).
    struct Split {
        long long inActivity = 0;
        long long gifts = 0;
    };
    Split split(const std::string& shopId, const std::string& goodsId, long long count) const;
    // Whether an order naming `actTicket` ("" for none) takes the shop's activity.
    bool isTakenBy(const std::string& shopId, const std::string& actTicket) const;
    // What the shop's activity coupon takes off goods of `goodsCents`: 0 below its start price.
    long long discountFor(const std::string& shopId, long long goodsCents) const;
    // The activity's name, and its gift as a cart line of `count` (without "cart_id" and "user_id").
    std::string actName(const std::string& shopId) const;
    nlohmann::json gift(const std::string& shopId, long long count) const;

private:
    std::map<std::string, Activity> activities_;
};

}  // namespace demo
