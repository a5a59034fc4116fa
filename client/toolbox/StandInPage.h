#pragma once

#include <string>

#include "client/core/BaseViewController.h"

namespace qb {

// A page that others already open while its own content is still to come: a base page with its
// title and back button. With showTabbarWhenBack set, leaving by the back button shows the tab bar.
class StandInPage : public BaseViewController {
public:
    explicit StandInPage(std::string title) : pageTitle_(std::move(title)) {}
    void createView() override { setTitle(pageTitle_); }
    void back() override { popViewControllerIsShowTabBar(showTabbarWhenBack_); }

    bool showTabbarWhenBack() const { return showTabbarWhenBack_; }
    void setShowTabbarWhenBack(bool show) { showTabbarWhenBack_ = show; }

private:
    std::string pageTitle_;
    bool showTabbarWhenBack_ = false;
};

}  // namespace qb
