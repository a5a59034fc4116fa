/*
 * A draggable button that scrolls a weakly held scroll view back to a stored vertical offset and
 * then hides itself. initWithFrame places it in the bottom-right corner. It wires taps to
 * scroToTop and pans to panEvent through weak references, so the handlers never keep the button
 * alive. Showing and hiding both go through one 0.3 s animation.
 */
#include "client/core/TopButton.h"

#include "client/data/NotificationNames.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Screen.h"

namespace qb {

TopButton::TopButton(std::weak_ptr<kit::ScrollView> scroView) : scroView_(std::move(scroView)) {
    kit::Rect screen = kit::Screen::main().bounds();
    setFrame({screen.width() - 50, screen.height() - 50, 50, 50});
    setImage(packageImage("top"));
    setAccessibilityLabel("回到顶部");
}

std::shared_ptr<TopButton> TopButton::initWithFrame(const kit::Rect&,
                                                    std::weak_ptr<kit::ScrollView> andScroView) {
    auto button = std::make_shared<TopButton>(std::move(andScroView));
    std::weak_ptr<TopButton> weakButton = button;
    button->addTarget(kit::ControlEvent::TouchUpInside, [weakButton](kit::Control&) {
        if (auto self = weakButton.lock()) self->scroToTop();
    });
    button->addGestureRecognizer(std::make_shared<kit::PanGestureRecognizer>([weakButton](auto& pan) {
        if (auto self = weakButton.lock()) self->panEvent(pan);
    }));
    return button;
}

void TopButton::scroToTop() {
    // A scroll view that is already gone is skipped, but ResetToZero is still posted and the
    // button still hides.
    if (auto scroll = scroView_.lock()) scroll->setContentOffset({0, offsetY_}, true);
    kit::NotificationCenter::defaultCenter().post(ResetToZero{});
    hidden();
}

void TopButton::show() {
    setHiddenInAnimation(false);
}

void TopButton::hidden() {
    setHiddenInAnimation(true);
}

void TopButton::setHiddenInAnimation(bool hide) {
    kit::View::animate(0.3, [&] { setHidden(hide); });
}

void TopButton::panEvent(kit::PanGestureRecognizer& pan) {
    kit::Point moved = pan.translationInView(superview());
    kit::Point now = qb::center(*this);
    qb::setCenter(*this, {now.x + moved.x, now.y + moved.y});
    // Resetting the translation makes each callback apply only the movement since the last one;
    // without it the drag would accumulate and overshoot.
    pan.setTranslation({0, 0}, superview());
}

}  // namespace qb
