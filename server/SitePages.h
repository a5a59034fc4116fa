#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/GoodsService.h"
#include "server/ReceivedRequest.h"
#include "server/ShopService.h"

namespace demo {

// The chain's web site as the app shows it in its web pages: small Chinese pages with a title,
// whose scripts talk to the app through `window.AppBridge.send(message, callback)`. The pages are
// the HTML files of data/site, with "{{name}}" marks filled in (HTML-escaped):
// "/app/help", "/home/agreement/quimbrel_agreement", "/ticket/help" (the coupon rules),
// "/agreement/agreement1" and "/agreement/agreement2" (the shop's and the dealer's join agreements),
// "/app/activity/<id>" (the adverts' pages, named in site/activity_pages.json) and
// "/app/detail?shop_id=&goods_id=..." (one goods item). Any other address gets the "not found" page.
class SitePages {
public:
    struct Page {
        int status = 200;
        std::string html;
    };

    // Throws std::runtime_error when a page file or activity_pages.json is missing.
    SitePages(const std::filesystem::path& dataDir, const ShopService& shops, const GoodsService& goods);

    // The page at the request's path with its query as fields; the "not found" page (status 404)
    // for a path or a thing the site does not have.
    Page page(const ReceivedRequest& request) const;

    static std::string htmlEscaped(const std::string& text);

private:
    Page fill(const std::string& file, const std::map<std::string, std::string>& values,
              int status = 200) const;
    Page activity(const std::string& activityId) const;
    Page detail(const ReceivedRequest& request) const;

    const ShopService& shops_;
    const GoodsService& goods_;
    std::map<std::string, std::string> files_;  // file name -> HTML
    nlohmann::json activities_;                 // activity id -> {"title", "text"}
};

}  // namespace demo
