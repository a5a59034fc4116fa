#include "kit/services/ChatViewController.h"

#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"

namespace kit {

namespace {

// Where the greeting starts: below the bar, with a margin on each side.
constexpr double kGreetingTop = 80;
constexpr double kGreetingInset = 20;

}  // namespace

ChatViewController::ChatViewController(nlohmann::json identity, nlohmann::json extraInfo)
    : identity_(std::move(identity)), extraInfo_(std::move(extraInfo)) {
    setTitle("在线客服");
}

void ChatViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::whiteColor());
    // The identity goes to the service; the greeting does not read it back, since a user name may
    // well be a phone number. It takes as many lines as it needs.
    double width = view()->bounds().size.width - 2 * kGreetingInset;
    auto greeting = std::make_shared<Label>(Rect{kGreetingInset, kGreetingTop, width, 0});
    greeting->setText(kGreeting);
    greeting->setNumberOfLines(0);
    greeting->sizeToFit();
    view()->addSubview(greeting);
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
