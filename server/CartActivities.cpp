#include "server/CartActivities.h"

#include "server/DataFile.h"

#include <cstdio>

namespace demo {

namespace {

constexpr int kTipCount = 5;

// "yyyy-MM-dd HH:mm:ss" in China Standard Time (UTC+8, no daylight saving), as the chain writes dates.
std::string chinaTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto local = floor<seconds>(when) + hours(8);
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss time{local - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), long(time.hours().count()), long(time.minutes().count()),
                  long(time.seconds().count()));
    return text;
}

}  // namespace

CartActivities::CartActivities(const std::filesystem::path& dataDir) {
    const auto data = DataFile::readObject(dataDir / "activities.json");
    for (const auto& [shopId, entry] : data.items()) {
        Activity activity{entry.value("act_name", ""), entry.value("act_desc", ""),
                          entry.value("goods_ids", std::set<std::string>{}), entry.value("gift", nlohmann::json::object()),
                          entry.value("tips", nlohmann::json::array()), entry.value("ticket", nlohmann::json())};
        activity.tips.get_ref<nlohmann::json::array_t&>().resize(kTipCount, "");
        activities_.emplace(shopId, std::move(activity));
    }
}

const CartActivities::Activity* CartActivities::of(const std::string& shopId) const {
    auto found = activities_.find(shopId);
    return found == activities_.end() ? nullptr : &found->second;
}

nlohmann::json CartActivities::cartKeys(const std::string& shopId, std::chrono::system_clock::time_point now) const {
    const auto* activity = of(shopId);
    nlohmann::json keys = {{"act_status", activity ? "1" : "0"}, {"act_desc", activity ? activity->desc : ""}};
    for (int i = 0; i < kTipCount; ++i)
        keys["act_tips" + std::to_string(i + 1)] = activity ? activity->tips[std::size_t(i)] : "";
    keys["act_ticket"] = "";
    if (!activity || activity->ticket.is_null()) return keys;
    auto ticket = activity->ticket;
    auto validDays = ticket.value("valid_days", 30);
    ticket.erase("valid_days");
    ticket["act_desc"] = activity->desc;
    ticket["status"] = "0";
    ticket["user_id"] = "";
    ticket["start_date"] = chinaTime(now - std::chrono::days(1));
    ticket["end_date"] = chinaTime(now + std::chrono::days(validDays));
    keys["act_ticket"] = std::move(ticket);
    return keys;
}

bool CartActivities::covers(const std::string& shopId, const std::string& goodsId) const {
    const auto* activity = of(shopId);
    return activity && activity->goodsIds.contains(goodsId);
}

std::string CartActivities::actName(const std::string& shopId) const {
    const auto* activity = of(shopId);
    return activity ? activity->name : "";
}

nlohmann::json CartActivities::gift(const std::string& shopId, long long count) const {
    const auto* activity = of(shopId);
    if (!activity) return nullptr;
    auto line = activity->gift;
    line["count"] = std::to_string(count);
    line["act_name"] = activity->name;
    return line;
}

}  // namespace demo
