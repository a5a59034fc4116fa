#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/core/BaseViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

// "设置": the about page, the image cache's size with a way to clear it, and logging out.
class ConfigViewController : public BaseViewController {
public:
    static constexpr const char* kTitle = "设置";
    static constexpr const char* kAboutTitle = "关于我们";
    static constexpr const char* kCacheTitle = "清除缓存";
    static constexpr const char* kLogoutTitle = "退出当前账号";
    static constexpr const char* kAlertTitle = "温馨提示";
    static constexpr const char* kClearQuestion = "您确定要清除缓存吗?";
    static constexpr const char* kLogoutQuestion = "您确定退出当前账号吗?";
    static constexpr int kClearCacheTag = 111;
    static constexpr int kLogoutTag = 222;
    static constexpr const char* kCancel = "取消";
    static constexpr const char* kConfirm = "确定";

    // The image cache, with the join applications' photos below it.
    static std::string cacheFolder();
    // Everything below the folder in MiB (links are not followed); 0 when it does not exist.
    static float folderSizeAtPath(const std::string& path);
    // Bytes; 0 for a path that does not exist.
    static std::uint64_t fileSizeAtPath(const std::string& path);
    // The size as the row shows it ("0.00M").
    static std::string sizeText(float megabytes);

    const std::shared_ptr<kit::View>& aboutView();
    const std::shared_ptr<kit::View>& cacheView();
    const std::shared_ptr<kit::Label>& cacheLabel();
    const std::shared_ptr<kit::Button>& logoutButton();
    const std::shared_ptr<kit::TapGestureRecognizer>& aboutGesture();
    const std::shared_ptr<kit::TapGestureRecognizer>& cacheGesture();

    void handleGestureAboutWe();
    void handleGestureClearCache();
    void logoutButtonClick();

    void checkApplicationCaches();
    void clearApplicationCaches();
    void logoutCurrentlyAccount();
    void logoutJumpHomePageViewController();

    void back() override;
    // The no-network overlay's reload only takes the overlay away.
    void requestData() override { netWorkalways(); }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<kit::View> makeRow(const char* title, double top);
    std::shared_ptr<kit::TapGestureRecognizer> makeTap(void (ConfigViewController::*handler)());
    // "取消" does nothing; "确定" runs `confirmed` on the page.
    void showQuestion(const char* message, int tag, void (ConfigViewController::*confirmed)());
    void showCacheSize(float megabytes);

    std::shared_ptr<kit::View> aboutView_;
    std::shared_ptr<kit::View> cacheView_;
    std::shared_ptr<kit::Label> cacheLabel_;
    std::shared_ptr<kit::Button> logoutButton_;
    std::shared_ptr<kit::TapGestureRecognizer> aboutGesture_;
    std::shared_ptr<kit::TapGestureRecognizer> cacheGesture_;
};

}  // namespace qb
