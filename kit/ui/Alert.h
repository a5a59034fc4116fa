#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/PopupView.h"
#include "kit/ui/ScrollView.h"

namespace kit {

class Alert;

class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(Alert&, int /*index*/) {}
    virtual void alertViewWillDismissWithButtonIndex(Alert&, int /*index*/) {}
    virtual void alertViewDidDismissWithButtonIndex(Alert&, int /*index*/) {}
};

// A centred panel with a title, a message and buttons. The cancel button, when given, is button 0
// and the other buttons follow in order. The panel stays within the screen whatever its texts: the
// buttons keep their place at its foot, and a title and message taller than the room above them
// scroll.
class Alert : public PopupView {
public:
    Alert(std::string title, std::string message, std::string cancelButtonTitle = {},
          std::vector<std::string> otherButtonTitles = {});

    const std::string& message() const { return messageLabel_->text(); }
    void setMessage(std::string message);

    std::shared_ptr<AlertDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertDelegate> delegate) { delegate_ = std::move(delegate); }

    // Shows the alert over the key window.
    void show() { present(nullptr); }

    static std::vector<std::shared_ptr<Alert>> visibleAlerts();

    static constexpr double kWidth = 270;
    static constexpr double kButtonHeight = 44;
    // The least room kept free above and below the panel.
    static constexpr double kScreenMargin = 20;

protected:
    void layoutPanel() override;
    void reportClick(int index) override;
    void reportWillDismiss(int index) override;
    void reportDidDismiss(int index) override;

private:
    std::shared_ptr<ScrollView> textView_;
    std::shared_ptr<Label> messageLabel_;
    std::weak_ptr<AlertDelegate> delegate_;
};

}  // namespace kit
