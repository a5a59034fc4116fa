/*
 * Shows the alert in its own screen-sized window at alert level, under a transparent full-screen
 * button that dismisses it. On dismissal, that window is hidden and released before any
 * onDismissed handler set before show() is called.
 */
#include "client/ui/MyalertView.h"

#include "kit/ui/Screen.h"

namespace qb {

void MyalertView::show() {
    window_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window_->setWindowLevel(kit::kWindowLevelAlert);
    window_->setHidden(false);
    present(window_.get());

    auto closer = std::make_shared<kit::Button>(window_->bounds());
    closer->setAccessibilityLabel("关闭");
    // The closures hold only a weak reference, so they do not keep the alert alive; once it is
    // gone, a tap does nothing.
    std::weak_ptr<MyalertView> weakSelf = sharedAs<MyalertView>();
    closer->addTarget(kit::ControlEvent::TouchUpInside, [weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock()) self->hidden();
    });
    window_->addSubview(closer);

    // The handler set before show() is kept and called afterwards with the same button index, so
    // callers' handlers still run.
    auto previous = onDismissed;
    onDismissed = [weakSelf, previous](int index) {
        if (auto self = weakSelf.lock()) {
            self->window_->setHidden(true);
            self->window_.reset();
        }
        if (previous) previous(index);
    };
}

void MyalertView::hidden() {
    if (isVisible()) dismiss(0, true);
}

}  // namespace qb
