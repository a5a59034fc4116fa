/*
 * Runs the message page. A segmented control in the navigation bar switches between the system
 * list and the customer's own list. Both lists become children of the page when it loads, but only
 * the selected one has its view in the page. The control and both lists are made lazily on first
 * use and then kept. firstMessageType_ must be set before the view loads, since viewDidLoad uses
 * it both for the selected segment and for the first list view added. Each appearance lays both
 * lists out under the bar and clears the user's new-news flag.
 */
#include "client/account/MessageViewController.h"

#include "client/data/User.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

const kit::Color kMessagePageGrey = kit::Color::rgb255(237, 237, 237);
constexpr double kSegmentHeight = 28;

}  // namespace

KIT_REGISTER_CLASS(MessageViewController)

const std::shared_ptr<kit::SegmentedControl>& MessageViewController::segmentedControl() {
    if (!segmentedControl_) {
        segmentedControl_ =
            std::make_shared<kit::SegmentedControl>(std::vector<std::string>{kSystemTitle, kUserTitle});
        segmentedControl_->setTintColor(kit::Color::whiteColor());
        segmentedControl_->setFrame({0, 0, kit::Screen::main().bounds().width() / 2, kSegmentHeight});
        // The action captures a weak pointer, so the control the page owns does not keep the page
        // alive through its action.
        auto weak = weakAs<MessageViewController>();
        kit::addAction(*segmentedControl_, kit::ControlEvent::ValueChanged,
                       [weak](kit::SegmentedControl& control) {
                           // A value change that arrives after the page is gone does nothing.
                           if (auto page = weak.lock()) page->segmentedControlClick(control);
                       });
    }
    return segmentedControl_;
}

const std::shared_ptr<SystemMessageViewController>& MessageViewController::sysMsgVC() {
    if (!sysMsgVC_) sysMsgVC_ = std::make_shared<SystemMessageViewController>();
    return sysMsgVC_;
}

const std::shared_ptr<UserMessageViewController>& MessageViewController::usrMsgVC() {
    if (!usrMsgVC_) usrMsgVC_ = std::make_shared<UserMessageViewController>();
    return usrMsgVC_;
}

void MessageViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(kMessagePageGrey);
    // The segment index is compared directly with the list type's value, so index 0 is the system
    // list and 1 the user list.
    segmentedControl()->setSelectedSegmentIndex(firstMessageType_);
    navigationItem()->setTitleView(segmentedControl());
    // Both lists become children even though only one view is added, so either one can take the
    // appearance calls when replaceController swaps them.
    for (const std::shared_ptr<kit::ViewController>& list :
         {std::shared_ptr<kit::ViewController>(sysMsgVC()),
          std::shared_ptr<kit::ViewController>(usrMsgVC())}) {
        addChildViewController(list);
        list->didMoveToParentViewController(this);
    }
    // A first type that matches neither list adds no list view.
    if (firstMessageType_ == int(MessageListType::System))
        view()->addSubview(sysMsgVC()->view());
    else if (firstMessageType_ == int(MessageListType::User))
        view()->addSubview(usrMsgVC()->view());
}

void MessageViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto bounds = view()->bounds();
    // Both frames are set, including the hidden list's, so a swap shows it in place. For example,
    // a 667-high view gives lists 603 high starting at 64.
    kit::Rect listFrame{0, kListTop, bounds.width(), bounds.height() - kListTop};
    sysMsgVC()->view()->setFrame(listFrame);
    usrMsgVC()->view()->setFrame(listFrame);
    User::shareInstance().setNewNews(false);
}

void MessageViewController::back() {
    popViewControllerIsShowTabBar(showTabbarWhenBack_);
}

void MessageViewController::segmentedControlClick(kit::SegmentedControl& control) {
    // Any index other than the user's shows the system list.
    if (control.selectedSegmentIndex() == int(MessageListType::User))
        replaceController(*sysMsgVC(), *usrMsgVC());
    else
        replaceController(*usrMsgVC(), *sysMsgVC());
}

void MessageViewController::replaceController(kit::ViewController& oldController,
                                              kit::ViewController& newController) {
    auto oldView = oldController.view();
    // When the old list is not on screen the call returns, so choosing the list already shown
    // changes nothing.
    if (!oldView->superview()) return;
    // At once, without animation: the one list goes, the other appears in its place.
    oldController.beginAppearanceTransition(false, false);
    newController.beginAppearanceTransition(true, false);
    view()->addSubview(newController.view());
    oldView->removeFromSuperview();
    oldController.endAppearanceTransition();
    newController.endAppearanceTransition();
}

}  // namespace qb
