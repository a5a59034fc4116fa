#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/View.h"

namespace kit {

// The share service's sheet: a dimmed cover over the page with a panel of target buttons and
// "取消" at the bottom. It carries the service's tag, so a page can find it and dismiss it.
class ShareSheetView : public View {
public:
    static constexpr int kTag = 1013;
    static constexpr double kButtonHeight = 50;
    static constexpr const char* kCancelTitle = "取消";

    // `onChoose` hears the target picked; `onDismiss` hears that the sheet went, whatever the reason.
    ShareSheetView(const std::vector<std::string>& targets,
                   std::function<void(const std::string& target)> onChoose, std::function<void()> onDismiss);

    // The title shown for a target ("qq" "QQ", "wxsession" "微信好友"...).
    static std::string targetTitle(const std::string& target);

    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    // Takes the sheet away without a choice; nothing once it has gone.
    void dismiss();

    void layoutSubviews() override;

private:
    std::shared_ptr<Button> makeButton(const std::string& title, std::function<void()> action);

    std::shared_ptr<View> panel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::function<void()> onDismiss_;
    bool dismissed_ = false;
};

}  // namespace kit
