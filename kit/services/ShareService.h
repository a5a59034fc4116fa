#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/services/PendingReplies.h"
#include "kit/services/ShareSheetView.h"

namespace kit {

class ViewController;

enum class ShareOutcome { Success, Cancelled, Failed };

// The social-share service: keys for itself and its WeChat and QQ handlers, per-target links and
// titles, and a share sheet with targets "qq", "wxsession", "wxtimeline", "qzone". The sheet is
// recorded and shown over the whole window the page is in, bars included, in the view of the page's
// outermost container (ShareSheetView, tag 1013), as a sheet on the phone; a tap on a target, or
// choose() from tests and the host, picks a target and an outcome, which is reported later on the
// main run loop through onShareResult. Dismissing the sheet's view closes the sheet.
class ShareService {
public:
    struct Handler {
        std::string appId;
        std::string secretOrKey;
        std::string defaultLink;
    };
    struct Sheet {
        std::string appKey;
        std::string text;
        std::string imageName;
        std::vector<std::string> targets;
        std::map<std::string, std::string> links;   // by target, as set when the sheet was shown
        std::map<std::string, std::string> titles;  // by target
    };

    static ShareService& shared();
    void reset();

    void setAppKey(const std::string& key) { appKey_ = key; }
    const std::string& appKey() const { return appKey_; }
    void setWeChatHandler(Handler handler) { weChat_ = std::move(handler); }
    void setQQHandler(Handler handler) { qq_ = std::move(handler); }
    const Handler& weChatHandler() const { return weChat_; }
    const Handler& qqHandler() const { return qq_; }

    void setLink(const std::string& target, const std::string& link) { links_[target] = link; }
    void setTitle(const std::string& target, const std::string& title) { titles_[target] = title; }

    void showShareSheet(ViewController* page, const std::string& appKey, const std::string& text,
                        const std::string& imageName, const std::vector<std::string>& targets);
    const std::vector<Sheet>& sheets() const { return sheets_; }
    bool isSheetShown() const { return sheetShown_; }
    // The view of the sheet that is up over a page, if any.
    std::shared_ptr<ShareSheetView> sheetView() const { return sheetView_.lock(); }

    // The user's choice on the sheet that is up: a target and how the other app answered.
    // Answers false when no sheet is up or the target is not on it.
    [[nodiscard]] bool choose(const std::string& target, ShareOutcome outcome);
    std::function<void(const std::string& target, ShareOutcome)> onShareResult;

    // Returning URLs of the WeChat and QQ handlers (their app ids as schemes, "tencent<qq id>").
    [[nodiscard]] bool handleOpenURL(const std::string& url);

private:
    ShareService() = default;
    void closeSheet();

    std::string appKey_;
    Handler weChat_;
    Handler qq_;
    std::map<std::string, std::string> links_;
    std::map<std::string, std::string> titles_;
    std::vector<Sheet> sheets_;
    bool sheetShown_ = false;
    std::weak_ptr<ShareSheetView> sheetView_;
    PendingReplies replies_;
};

}  // namespace kit
