/*
 * Builds each site page from HTML files read once at construction. page picks a file by the
 * request's path, and fill puts HTML-escaped values in place of the file's "{{name}}" marks.
 * Activity pages take their title and text from activity_pages.json, and the detail page looks up
 * the shop through ShopService and the goods item through GoodsService. Anything unknown gets the
 * missing page with status 404.
 */
#include "server/SitePages.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Call.h"
#include "server/DataFile.h"
#include "server/Money.h"

namespace demo {

namespace {

constexpr const char* kActivityPrefix = "/app/activity/";
const char* const kPageFiles[] = {"activity.html", "detail.html", "missing.html"};
// The pages that show as they are: address -> file.
const std::map<std::string, std::string> kFixedPages = {
    {"/app/help", "help.html"},
    {"/home/agreement/quimbrel_agreement", "agreement.html"},
    {"/ticket/help", "ticket_help.html"},
    {"/agreement/agreement1", "agreement1.html"},
    {"/agreement/agreement2", "agreement2.html"},
};

// The struck-through list price beside the price, as the app's goods tiles show it: only when it is
// above the price, else nothing.
std::string listPriceText(const nlohmann::json& goods) {
    // For example, "25.00" against a price of "19.90" gives "￥25.00"; an equal price, or either
    // value unreadable, gives "".
    auto listed = goods.value("goods_original_price", "");
    auto listCents = Money::cents(listed), priceCents = Money::cents(goods.value("goods_price", ""));
    return listCents && priceCents && *listCents > *priceCents ? "￥" + listed : "";
}

}  // namespace

SitePages::SitePages(const std::filesystem::path& dataDir, const ShopService& shops,
                     const GoodsService& goods)
    : shops_(shops),
      goods_(goods),
      activities_(*DataFile::sharedObject(dataDir / "site" / "activity_pages.json")) {
    // Every file is read here, so a missing one fails construction rather than a later request.
    for (const char* name : kPageFiles) files_[name] = DataFile::readText(dataDir / "site" / name);
    for (const auto& [path, name] : kFixedPages) files_[name] = DataFile::readText(dataDir / "site" / name);
}

std::string SitePages::htmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

SitePages::Page SitePages::page(const ReceivedRequest& request) const {
    const auto& path = request.path;
    // Fixed pages are checked first, then "/app/detail", then the activity prefix. A fixed page is
    // filled with no values, so its marks stay as written.
    if (auto fixed = kFixedPages.find(path); fixed != kFixedPages.end()) return fill(fixed->second, {});
    if (path == "/app/detail") return detail(request);
    // The id is the rest of the path, so "/app/activity/12" gives "12".
    if (path.starts_with(kActivityPrefix)) return activity(path.substr(std::string(kActivityPrefix).size()));
    return fill("missing.html", {{"message", "页面不存在"}}, 404);
}

SitePages::Page SitePages::fill(const std::string& file, const std::map<std::string, std::string>& values,
                                int status) const {
    // fill works on a copy of the stored file, so the marks stay in files_ for the next request.
    std::string html = files_.at(file);
    for (const auto& [name, value] : values) {
        const std::string mark = "{{" + name + "}}";
        auto escaped = htmlEscaped(value);
        // Every occurrence of a mark is replaced. The search resumes after the inserted text, so a
        // value that itself holds a mark is not filled again.
        for (auto at = html.find(mark); at != std::string::npos; at = html.find(mark, at + escaped.size()))
            html.replace(at, mark.size(), escaped);
    }
    return {status, std::move(html)};
}

SitePages::Page SitePages::activity(const std::string& activityId) const {
    auto found = activities_.find(activityId);
    if (found == activities_.end()) return fill("missing.html", {{"message", "活动不存在或已结束"}}, 404);
    return fill(
        "activity.html",
        {{"act_id", activityId}, {"title", found->value("title", "")}, {"text", found->value("text", "")}});
}

// The goods item the query names, with its shop; an unknown one gets the site's "not found" page.
SitePages::Page SitePages::detail(const ReceivedRequest& request) const {
    const GoodsService::Item* item = nullptr;
    std::string shopName;
    try {
        // The request goes in as a call with an empty user id. Any CallError thrown during the
        // lookup is swallowed and leaves item null, which gives the 404 page.
        const auto& shop = shops_.requestedShop(Call{request, ""});
        item = goods_.itemIn(shop, request.field("goods_id"));
        shopName = shop.value("shop_name", "");
    } catch (const CallError&) {
    }
    if (!item) return fill("missing.html", {{"message", "商品不存在"}}, 404);
    const auto& record = item->record;
    auto text = [&](const char* key) { return record.value(key, ""); };
    return fill("detail.html", {{"goods_id", text("goods_id")},
                                {"goods_name", text("goods_name")},
                                {"goods_pic", text("goods_pic")},
                                {"goods_price", text("goods_price")},
                                {"list_price", listPriceText(record)},
                                {"goods_spec", text("goods_spec")},
                                {"act_name", text("act_name")},
                                {"stock", item->soldOut ? "暂时缺货" : "有货"},
                                {"shop_name", shopName}});
}

}  // namespace demo
