#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/core/ShowHUD.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"

namespace qb {

// The frame every native page shares: the bar picture and back button, a white centred title, the
// grey page colour, the two template steps (createView once when the view loads, requestData to
// load from the server), pushes and pops that hide or show the tab bar, the no-network overlay and
// the return to the home tab on HomePageAsked.
class BaseViewController : public kit::ViewController {
public:
    static constexpr const char* kNoNetWorkReloadTitle = "重新加载";

    // The title as a white centred label in the navigation item's title view.
    void setTitle(const std::string& title) override;
    // The same with a screen-wide label in `font`.
    void setTitleWithFont(const std::string& title, const kit::Font& font);

    // Bar picture and back button.
    virtual void createNavBar();
    // A bar of the page's own in place of the navigation bar, for pages that hide that bar; answers
    // the bar, already added to the page's view.
    std::shared_ptr<kit::ImageView> createNav();
    // The bar picture across the top of the page's view, 64 high, with the white title and the back
    // button; answers the bar, already added.
    std::shared_ptr<kit::ImageView> addTitleBar();
    // Template steps, empty here.
    virtual void createView() {}
    virtual void requestData() {}
    virtual void startLocation() {}

    // The back button's action: pops and leaves the tab bar as it is.
    virtual void back();
    void hiddenBackItem();
    // Pushes `page` animated; with the flag the tab bar is hidden at once.
    void pushViewController(std::shared_ptr<kit::ViewController> page, bool isHiddenTabBar);
    // With the flag the tab bar slides back in; then this page is popped, animated.
    void popViewControllerIsShowTabBar(bool isShowTabBar);

    // Observers of NetWorkNotWork, NetWorkWorks and HomePageAsked.
    void notHasNetWork();
    void netWorkalways();
    void tohome();

    // The overlay while it is shown.
    const std::shared_ptr<kit::ImageView>& noNetWorkView() const { return noNetWorkView_; }

    // A loading HUD a page keeps in order to hide it later.
    std::shared_ptr<ShowHUD> showHud;

protected:
    void viewDidLoad() override;

private:
    // Calls back() while the page lives.
    std::function<void()> backAction();
    void observeBroadcasts();
    void showTitleLabel(std::shared_ptr<kit::Label> label);

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> noNetWorkView_;
};

}  // namespace qb
