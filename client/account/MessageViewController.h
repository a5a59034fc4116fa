#pragma once

#include <memory>

#include "client/account/SystemMessageViewController.h"
#include "client/account/UserMessageViewController.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/SegmentedControl.h"

namespace qb {

// The message page: the system list and the customer's own list as two child pages, switched by a
// segmented control in the navigation bar. Each list loads the first time it shows. Appearing clears
// the session's new-message flag.
class MessageViewController : public BaseViewController {
public:
    static constexpr const char* kSystemTitle = "系统消息";
    static constexpr const char* kUserTitle = "用户消息";
    static constexpr double kListTop = 64;

    // The list shown first (set before the view loads): 0 system messages, 1 the customer's own.
    int firstMessageType() const { return firstMessageType_; }
    void setFirstMessageType(int type) { firstMessageType_ = type; }
    bool showTabbarWhenBack() const { return showTabbarWhenBack_; }
    bool isShowTabbarWhenBack() const { return showTabbarWhenBack_; }
    void setShowTabbarWhenBack(bool show) { showTabbarWhenBack_ = show; }

    const std::shared_ptr<kit::SegmentedControl>& segmentedControl();
    const std::shared_ptr<SystemMessageViewController>& sysMsgVC();
    const std::shared_ptr<UserMessageViewController>& usrMsgVC();

    void back() override;
    void segmentedControlClick(kit::SegmentedControl& control);
    // Swaps the shown list for the other one at once.
    void replaceController(kit::ViewController& oldController, kit::ViewController& newController);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int firstMessageType_ = int(MessageListType::User);
    bool showTabbarWhenBack_ = false;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    std::shared_ptr<SystemMessageViewController> sysMsgVC_;
    std::shared_ptr<UserMessageViewController> usrMsgVC_;
};

}  // namespace qb
