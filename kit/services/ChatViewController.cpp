#include "kit/services/ChatViewController.h"

#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"

namespace kit {

ChatViewController::ChatViewController(nlohmann::json identity, nlohmann::json extraInfo)
    : identity_(std::move(identity)), extraInfo_(std::move(extraInfo)) {
    setTitle("在线客服");
}

void ChatViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::whiteColor());
    auto who = std::make_shared<Label>(Rect{20, 80, view()->bounds().size.width - 40, 40});
    // The identity goes to the service; the greeting does not read it back, since a user name may
    // well be a phone number.
    who->setText("您好，客服在线为您服务，请问有什么可以帮您？");
    who->setNumberOfLines(0);
    view()->addSubview(who);
}

// The tint colours the title too: the app tints the page to stand out on its own bar colour.
void ChatViewController::viewWillAppear(bool) {
    auto* stack = navigationController();
    if (!stack || !navigationBarTintColor_) return;
    auto& bar = *stack->navigationBar();
    barBefore_ = BarLook{bar.tintColor(), bar.titleTextAttributes()};
    auto title = bar.titleTextAttributes();
    title.color = navigationBarTintColor_;
    bar.setTintColor(*navigationBarTintColor_);
    bar.setTitleTextAttributes(title);
}

void ChatViewController::viewWillDisappear(bool) {
    auto* stack = navigationController();
    if (!stack || !barBefore_) return;
    stack->navigationBar()->setTintColor(barBefore_->tint);
    stack->navigationBar()->setTitleTextAttributes(barBefore_->title);
    barBefore_.reset();
}

}  // namespace kit
