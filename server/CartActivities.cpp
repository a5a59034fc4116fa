/*
 * Loads each shop's gift activity from activities.json once into a map keyed by shop id, then
 * answers cart and order questions from it: which items earn gifts, whether an order takes the
 * activity, what the coupon takes off, and the coupon and tip texts the cart page shows. Every
 * lookup goes through of, so a shop without an entry gets empty texts, no gifts, no discount and a
 * null coupon.
 */
#include "server/CartActivities.h"

#include "server/ChinaTime.h"
#include "server/DataFile.h"
#include "server/Money.h"

namespace demo {

namespace {

// The cart answer always carries exactly this many tip keys, act_tips1 to act_tips5.
constexpr int kTipCount = 5;

}  // namespace

CartActivities::CartActivities(const std::filesystem::path& dataDir) {
    const auto data = DataFile::sharedObject(dataDir / "activities.json");
    for (const auto& [shopId, entry] : data->items()) {
        // Missing keys fall back to empty values; the ticket and share defaults are JSON null,
        // which the lookups below read as the shop having none.
        Activity activity{entry.value("act_id", ""),
                          entry.value("act_name", ""),
                          entry.value("act_desc", ""),
                          entry.value("goods_ids", std::set<std::string>{}),
                          entry.value("gift", nlohmann::json::object()),
                          entry.value("tips", nlohmann::json::array()),
                          entry.value("ticket", nlohmann::json()),
                          entry.value("share", nlohmann::json())};
        // Pads or cuts the tips to exactly five so cartKeys can index them without bounds checks;
        // get_ref throws when "tips" is present but not an array.
        activity.tips.get_ref<nlohmann::json::array_t&>().resize(kTipCount, "");
        activities_.emplace(shopId, std::move(activity));
    }
}

const CartActivities::Activity* CartActivities::of(const std::string& shopId) const {
    auto found = activities_.find(shopId);
    return found == activities_.end() ? nullptr : &found->second;
}

nlohmann::json CartActivities::cartKeys(const std::string& shopId,
                                        std::chrono::system_clock::time_point now) const {
    const auto* activity = of(shopId);
    nlohmann::json keys = {{"act_status", activity ? "1" : "0"},
                           {"act_desc", activity ? activity->desc : ""}};
    for (int i = 0; i < kTipCount; ++i)
        keys["act_tips" + std::to_string(i + 1)] = activity ? activity->tips[std::size_t(i)] : "";
    auto ticket = this->ticket(shopId, now);
    // A shop without a coupon gets an empty string rather than null under act_ticket.
    keys["act_ticket"] = ticket.is_null() ? nlohmann::json("") : std::move(ticket);
    return keys;
}

nlohmann::json CartActivities::ticket(const std::string& shopId,
                                      std::chrono::system_clock::time_point now) const {
    const auto* activity = of(shopId);
    if (!activity || activity->ticket.is_null()) return nullptr;
    auto ticket = activity->ticket;
    // valid_days, 30 when absent, only sets the end date and is dropped from the served record;
    // e.g. with 30 the coupon runs from one day before now to 30 days after.
    auto validDays = ticket.value("valid_days", 30);
    ticket.erase("valid_days");
    ticket["act_desc"] = activity->desc;
    ticket["status"] = "0";
    ticket["user_id"] = "";
    ticket["start_date"] = ChinaTime::text(now - std::chrono::days(1));
    ticket["end_date"] = ChinaTime::text(now + std::chrono::days(validDays));
    return ticket;
}

CartActivities::Split CartActivities::split(const std::string& shopId, const std::string& goodsId,
                                            long long count) const {
    const auto* activity = of(shopId);
    if (!activity || !activity->goodsIds.contains(goodsId)) return {};
    // Integer division drops the odd item: a count of 5 gives 2 gifts and 4 items in the activity,
    // leaving 1 for a plain line.
    auto gifts = count / kItemsPerGift;
    return {gifts * kItemsPerGift, gifts};
}

bool CartActivities::isTakenBy(const std::string& shopId, const std::string& actTicket) const {
    const auto* activity = of(shopId);
    if (!activity) return false;
    if (activity->ticket.is_null()) return true;
    // An empty actTicket never matches, even when the coupon's ticket_id is empty or missing.
    return !actTicket.empty() && actTicket == activity->ticket.value("ticket_id", "");
}

long long CartActivities::discountFor(const std::string& shopId, long long goodsCents) const {
    const auto* activity = of(shopId);
    if (!activity || activity->ticket.is_null()) return 0;
    const auto& ticket = activity->ticket;
    // A start or discount price that Money::cents cannot read counts as 0, so an unreadable start
    // price lets every amount qualify; e.g. with a start of 8000 cents, goods of 7999 cents get 0
    // off.
    if (goodsCents < Money::cents(ticket.value("start_price", "")).value_or(0)) return 0;
    return Money::cents(ticket.value("discount_price", "")).value_or(0);
}

std::string CartActivities::actName(const std::string& shopId) const {
    const auto* activity = of(shopId);
    return activity ? activity->name : "";
}

nlohmann::json CartActivities::gift(const std::string& shopId, long long count) const {
    const auto* activity = of(shopId);
    if (!activity) return nullptr;
    // Copies the configured gift line and overwrites its count, as text, and its act_name; its
    // other keys pass through unchanged.
    auto line = activity->gift;
    line["count"] = std::to_string(count);
    line["act_name"] = activity->name;
    return line;
}

}  // namespace demo
