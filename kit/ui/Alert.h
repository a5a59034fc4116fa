#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/PopupView.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// A centred panel with a title, a message and buttons. The cancel button, when given, is button 0
// and the other buttons follow in order; a button made with a title alone only closes the alert, one
// added with addButton or addCancelButton runs its own action first. An alert shown with a complete
// block tells it the index of each press as well. The panel stays within the screen whatever its
// texts: the buttons keep their place at its foot, and a title and message taller than the room above
// them scroll.
class Alert : public PopupView {
public:
    using CompleteBlock = std::function<void(int buttonIndex)>;

    Alert(std::string title, std::string message, std::string cancelButtonTitle = {},
          std::vector<std::string> otherButtonTitles = {});

    const std::string& message() const { return messageLabel_->text(); }
    void setMessage(std::string message);

    // Shows the alert over the key window.
    void show() { present(nullptr); }
    // Shows the alert; a block given replaces the one attached before and is told the index of the
    // button pressed, before that button's own action. Without a block, the one attached stays.
    void showAlertWithCompleteBlock(CompleteBlock completeBlock);

    static std::vector<std::shared_ptr<Alert>> visibleAlerts();

    static constexpr double kWidth = 270;
    static constexpr double kButtonHeight = 44;
    // The least room kept free above and below the panel.
    static constexpr double kScreenMargin = 20;

protected:
    void layoutPanel() override;
    void reportClick(int index) override;

private:
    std::shared_ptr<ScrollView> textView_;
    std::shared_ptr<Label> messageLabel_;
    CompleteBlock completeBlock_;
};

}  // namespace kit
