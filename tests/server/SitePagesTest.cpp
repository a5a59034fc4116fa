/*
 * Drives the demo server over HTTP and checks the HTML pages it serves. Fixed pages must carry
 * their titles, and every advert URL in the shipped ads data must serve an activity page whose
 * buttons send the expected messages. The goods detail page must be fully filled, and unknown
 * paths must give the site's not-found page. All requests go through get, which reads the page's
 * title and checks its content type.
 */
#include "server/SitePages.h"

#include <regex>

#include <gtest/gtest.h>
#include <httplib.h>

#include "server/DataFile.h"
#include "tests/support/DemoServerFixture.h"

namespace {

class SitePagesTest : public ::testing::Test {
protected:
    struct Page {
        int status = 0;
        std::string title;
        std::string html;
    };
    // A failed request yields a Page with status 0 and empty text instead of throwing, so a server
    // that is down fails the status checks. When no <title> matches, title[1] is an unmatched
    // group and converts to an empty string. The content type is checked on every response, 404
    // pages included.
    Page get(const std::string& path) {
        httplib::Client client("127.0.0.1", demo.port());
        client.set_read_timeout(10);
        auto result = client.Get(path);
        if (!result) return {};
        std::smatch title;
        std::regex_search(result->body, title, std::regex("<title>([^<]*)</title>"));
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8") << path;
        return {result->status, title[1], result->body};
    }

    qbtest::DemoServerFixture demo;
};

// Every page the app's web views open, each with its own title.
TEST_F(SitePagesTest, FixedPagesHaveTheirTitles) {
    const std::pair<const char*, const char*> pages[] = {
        {"/app/help", "帮助中心"},
        {"/home/agreement/quimbrel_agreement", "Quimbrel服务协议"},
        {"/ticket/help", "优惠券使用说明"},
        {"/agreement/agreement1", "店铺加盟协议"},
        {"/agreement/agreement2", "经销商合作协议"},
    };
    for (const auto& [path, title] : pages) {
        auto page = get(path);
        EXPECT_EQ(page.status, 200) << path;
        EXPECT_EQ(page.title, title) << path;
    }
}

TEST_F(SitePagesTest, EveryAdvertsPageIsAnActivityWhoseButtonsTalkToTheApp) {
    auto ads = demo::DataFile::readList(demo::shippedDataDir() / "ads.json");
    int pages = 0;
    for (const auto& ad : ads) {
        std::string url = ad.value("url", "");
        // Ads without a url, or with an empty one, are skipped and not counted toward the minimum
        // below.
        if (url.empty()) continue;
        auto page = get(url);
        ++pages;
        EXPECT_EQ(page.status, 200) << url;
        EXPECT_FALSE(page.title.empty()) << url;
        // The id is everything after the last slash, e.g. ".../7" gives "7", which the third
        // button must send as act_id.
        auto id = url.substr(url.rfind('/') + 1);
        for (const std::string& message : {std::string("send({type: 1})"), std::string("send({type: 2})"),
                                           "send({type: 3, act_id: " + id + "})"})
            EXPECT_NE(page.html.find(message), std::string::npos) << url << " " << message;
    }
    // Requiring at least five pages stops an ads file whose urls were all dropped from passing by
    // skipping every ad.
    EXPECT_GE(pages, 5);
}

TEST_F(SitePagesTest, TheDetailPageIsTitledWithTheGoodsName) {
    auto page = get("/app/detail?shop_id=101&goods_id=1001&city_id=133&assertion=0&province_id=18");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.title, "原味薯片");
    EXPECT_NE(page.html.find("￥6.50"), std::string::npos);
    EXPECT_NE(page.html.find("src=\"/pic/goods_1001.png\""), std::string::npos);
    // A leftover "{{" would be a template mark the server did not replace.
    EXPECT_EQ(page.html.find("{{"), std::string::npos) << "every mark filled";
}

// The list price is struck through beside the price only when it is above it, as on the app's goods
// tiles: not when it equals the price, nor when there is none.
TEST_F(SitePagesTest, TheDetailPageStrikesThroughOnlyAListPriceAboveThePrice) {
    // The first case expects the list price inside <del>. The other two expect an empty <del>
    // element rather than no element at all, so only its contents change.
    const std::pair<const char*, const char*> cases[] = {
        {"1001", "<p class=\"price\">￥6.50<del>￥7.00</del></p>"},
        {"1005", "<p class=\"price\">￥5.20<del></del></p>"},
        {"1003", "<p class=\"price\">￥6.50<del></del></p>"},
    };
    for (const auto& [goods, price] : cases) {
        auto page = get(std::string("/app/detail?shop_id=101&goods_id=") + goods);
        EXPECT_EQ(page.status, 200) << goods;
        EXPECT_NE(page.html.find(price), std::string::npos) << goods << "\n" << page.html;
    }
}

// A web view shows what it gets: a missing page is the site's own page, never a JSON envelope.
TEST_F(SitePagesTest, UnknownThingsGetTheNotFoundPage) {
    // Covers goods and shop ids the data lacks, a detail request with no query, activity paths
    // with an unknown or missing id, and paths under no known prefix; each must answer 404 with
    // the HTML not-found page.
    for (std::string path :
         {"/app/detail?shop_id=101&goods_id=9999", "/app/detail?shop_id=101&goods_id=1052",
          "/app/detail?shop_id=999&goods_id=1001", "/app/detail", "/app/activity/999", "/app/activity/",
          "/app/nothing", "/home/x", "/ticket/other", "/agreement/agreement3", "/", "/nothing/at/all?x=1"}) {
        auto page = get(path);
        EXPECT_EQ(page.status, 404) << path;
        EXPECT_EQ(page.title, "页面不存在") << path;
    }
}

TEST_F(SitePagesTest, ValuesAreEscapedForHtml) {
    EXPECT_EQ(demo::SitePages::htmlEscaped(R"(<a href="x">Tom & Jerry's</a>)"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    EXPECT_EQ(demo::SitePages::htmlEscaped("辣条"), "辣条");
}

}  // namespace
