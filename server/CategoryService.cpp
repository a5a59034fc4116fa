/*
 * Serves the home page's category list from a copy of the shared, parsed categories.json. It
 * answers only the top level, and on each call it turns every picture name into a site address.
 */
#include "server/CategoryService.h"

#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

// The copy is taken once, so a later change to the file does not reach this service.
CategoryService::CategoryService(const std::filesystem::path& dataDir)
    : categories_(*DataFile::sharedList(dataDir / "categories.json")) {}

void CategoryService::addRoutes(RouteTable& routes) const {
    routes.add("category/get_list", Access::Public, [this](const Call& call) { return list(call); });
}

// Only the top level ("cate_one" 0) has categories in the demo.
nlohmann::json CategoryService::list(const Call& call) const {
    auto answer = nlohmann::json::array();
    if (call.requiredField("cate_one") != "0") return Envelope::ok(answer);
    // Each category is taken by value, so rewriting "pic" leaves categories_ untouched for the
    // next call.
    for (auto category : categories_) {
        category["pic"] = call.siteAddress(category.value("pic", ""));
        answer.push_back(std::move(category));
    }
    return Envelope::ok(answer);
}

}  // namespace demo
