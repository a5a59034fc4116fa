/*
 * Covers the settings page: cache size, cache clearing, logout, and the about page it opens. The
 * cache size is measured in the background. The tap that clears the cache stays disabled until the
 * first size arrives, so open() waits for it. answer() calls an asking method on the page, checks
 * that exactly one alert came up and taps the named button. The fixture stores a phone number in
 * user defaults, so a logout can be shown to keep it.
 */
#include "kit/base/Settings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "client/account/AboutQuimbrelViewController.h"
#include "client/account/ConfigViewController.h"
#include "client/ui/SetRect.h"
#include "kit/base/Bundle.h"
#include "kit/ui/Alert.h"
#include "tests/client/account/StackPageFixture.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using demo::ScriptedAnswer;

constexpr const char* kLogoutPath = "user/log_out";

// Writes the given number of 'x' bytes, creating missing parent folders first. Binary mode keeps
// the size exact.
void writeFile(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

class SettingsPage : public StackPageFixture {
protected:
    SettingsPage() { kit::UserDefaults::standard().setObject("UserTelePhone", "13800138000"); }

    fs::path cache() const { return ConfigViewController::cacheFolder(); }
    // Opens the page and lets the first measurement reach it.
    void open() {
        push(page);
        ASSERT_TRUE(app.runUntil([&] { return page->cacheGesture()->isEnabled(); }));
    }
    // Returns null when there is not exactly one alert, so callers can ASSERT on the result. One
    // second after the click lets what it started finish.
    std::shared_ptr<kit::Alert> answer(void (ConfigViewController::*ask)(), const char* button) {
        ((*page).*ask)();
        auto alerts = kit::Alert::visibleAlerts();
        if (alerts.size() != 1) return nullptr;
        EXPECT_TRUE(alerts[0]->clickButtonWithTitle(button));
        app.advance(1);
        return alerts[0];
    }

    std::shared_ptr<ConfigViewController> page = std::make_shared<ConfigViewController>();
};

TEST_F(SettingsPage, TheCacheRowShowsTheSizeBelowTheFolderAndIsTappableOnlyAfterIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::size_t>> files;  // below the cache folder
        const char* shown;
    };
    // Sizes are shown in units of 1 << 20 bytes with two decimals. 1 + 0.5 + 0.5 units gives
    // "2.00M", files under the join-photo folder included. A file outside the folder is not
    // counted, and 10486 bytes is about 0.0100 units, shown as "0.01M".
    const Case cases[] = {
        {"no folder", {}, "0.00M"},
        {"pictures and a join photo",
         {{"a.png", 1 << 20}, {"b.png", 1 << 19}, {"Join_img/WangDian/person.jpg", 1 << 19}},
         "2.00M"},
        {"a file outside", {{"../other.bin", 5 << 20}, {"c.png", 10486}}, "0.01M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cache());
        for (const auto& [name, bytes] : c.files) writeFile(cache() / name, bytes);
        // A fresh page for each case, so its label and gesture start from before the first
        // measurement.
        page = std::make_shared<ConfigViewController>();
        page->loadViewIfNeeded();
        EXPECT_FALSE(page->cacheGesture()->isEnabled()) << "not before the first size";
        EXPECT_EQ(page->cacheLabel()->text(), "");
        ASSERT_TRUE(app.runUntil([&] { return page->cacheGesture()->isEnabled(); }));
        EXPECT_EQ(page->cacheLabel()->text(), c.shown);
    }
}

// The page is released while its measurement is still running. The label, still held here, must
// stay empty when the size comes back.
TEST_F(SettingsPage, ALateSizeReachesNoPageThatHasGone) {
    writeFile(cache() / "a.png", 1 << 20);
    page->loadViewIfNeeded();
    auto label = page->cacheLabel();
    std::weak_ptr<ConfigViewController> gone = page;
    page.reset();
    ASSERT_TRUE(gone.expired());
    ASSERT_TRUE(app.waitForBackgroundWork()) << "the size was measured and handed back";
    EXPECT_EQ(label->text(), "");
}

// Real content is 1048576 + 2000 + 3 × 3000 bytes, about 1.0105 units, shown as "1.01M". The
// linked folder and the 100-byte linked file are not counted.
TEST_F(SettingsPage, ClearingEmptiesTheFolderJoinPhotosIncludedAndFollowsNoLinkOut) {
    const fs::path outside = app.home() / "outside";
    writeFile(outside / "keep.txt", 100);
    writeFile(cache() / "a.png", 1 << 20);
    writeFile(cache() / "nested/deeper/b.png", 2000);
    for (const char* kind : {"WangDian", "JingXiaoShang", "DaiShouDian"})
        writeFile(cache() / "Join_img" / kind / "idCardFront.jpg", 3000);
    fs::create_directory_symlink(outside, cache() / "linked-folder");
    fs::create_symlink(outside / "keep.txt", cache() / "linked-file");
    open();
    EXPECT_EQ(page->cacheLabel()->text(), "1.01M") << "links count nothing";

    ASSERT_TRUE(answer(&ConfigViewController::handleGestureClearCache, ConfigViewController::kConfirm));
    // Clearing empties the folder but keeps it, removes the links without touching their targets,
    // resets the label and takes its HUD down.
    EXPECT_TRUE(fs::is_directory(cache())) << "the folder stays";
    EXPECT_TRUE(fs::is_empty(cache()));
    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "what a link points at is left alone";
    EXPECT_EQ(page->cacheLabel()->text(), "0.00M");
    EXPECT_TRUE(hudTexts(*window).empty()) << "the clearing HUD is gone";
}

// Cancel leaves the cache file, and a cancelled logout sends no request and keeps the customer
// logged in. The two questions are told apart by tags 111 and 222.
TEST_F(SettingsPage, CancellingEitherQuestionChangesNothing) {
    writeFile(cache() / "a.png", 1 << 20);
    open();
    auto clear = answer(&ConfigViewController::handleGestureClearCache, ConfigViewController::kCancel);
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->title(), "温馨提示");
    EXPECT_EQ(clear->message(), "您确定要清除缓存吗?");
    EXPECT_EQ(clear->tag(), 111);
    EXPECT_TRUE(fs::exists(cache() / "a.png"));

    auto logout = answer(&ConfigViewController::logoutButtonClick, ConfigViewController::kCancel);
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->message(), "您确定退出当前账号吗?");
    EXPECT_EQ(logout->tag(), 222);
    settle();
    EXPECT_TRUE(app.server().requestsTo(kLogoutPath).empty());
    EXPECT_TRUE(User::shareInstance().isLogin());
}

TEST_F(SettingsPage, ALogoutRefusedByTheServerKeepsTheCustomerLoggedInHere) {
    open();
    // An error code and a dropped connection each keep the login and the page; each still sends
    // one request.
    for (auto refusal :
         {ScriptedAnswer::withError(10002, "退出失败"), ScriptedAnswer::droppingConnection()}) {
        app.server().script(kLogoutPath, refusal);
        answer(&ConfigViewController::logoutButtonClick, ConfigViewController::kConfirm);
        settle();
        EXPECT_TRUE(User::shareInstance().isLogin());
        EXPECT_EQ(stack->topViewController(), page);
    }
    EXPECT_EQ(app.server().requestsTo(kLogoutPath).size(), 2u);
}

// A successful logout sends no sign field, ends the login, keeps the stored phone number and pops
// back to the root page.
TEST_F(SettingsPage, ALogoutEndsTheSessionOnTheServerKeepsThePhoneAndLeavesThePage) {
    open();
    answer(&ConfigViewController::logoutButtonClick, ConfigViewController::kConfirm);
    settle();
    auto asked = app.server().requestsTo(kLogoutPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].fields.contains("sign")) << "a call without fields is not signed";
    EXPECT_FALSE(User::shareInstance().isLogin());
    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("UserTelePhone"), "13800138000");
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// The name and version come from the bundle, the company and account from settings. On 375×667 the
// white panel starts at 64 and is half the screen high, with the logo 40 down and rounded to 20. A
// 320×480 view laid out again moves the logo up to 15.
TEST_F(SettingsPage, TheAboutPageShowsTheNamesOfThePackageAndTheSettings) {
    kit::Settings::current().set("company_name", "示例便利有限公司");
    kit::Settings::current().set("wechat_account", "demo_shop");
    open();
    page->handleGestureAboutWe();
    app.advance(1);
    auto about = std::dynamic_pointer_cast<AboutQuimbrelViewController>(stack->topViewController());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->appNameLable()->text(), kit::Bundle::main().infoString("CFBundleDisplayName"));
    EXPECT_EQ(about->versionLabel()->text(),
              "版本 " + kit::Bundle::main().infoString("CFBundleShortVersionString"));
    EXPECT_EQ(about->companyLabel()->text(), "示例便利有限公司");
    EXPECT_EQ(about->wechatLabel()->text(), "微信: demo_shop");
    auto panel = about->topWhiteView()->frame();
    EXPECT_EQ(panel, kit::Rect(0, 64, 375, 667 / 2.0));
    EXPECT_EQ(about->logoImageView()->frame().minY(), 40);
    EXPECT_EQ(cornerRadius(*about->logoImageView()), 20);
    EXPECT_TRUE(about->logoImageView()->clipsToBounds());

    about->view()->setFrame({0, 0, 320, 480});
    about->uiLayout();
    EXPECT_EQ(about->logoImageView()->frame().minY(), 15) << "the small screen";
}

}  // namespace
}  // namespace qb
