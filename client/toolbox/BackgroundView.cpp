/*
 * A black layer at quarter alpha over a view. It fades in when added and fades out when removed,
 * leaving its superview at the end of the fade. showBackViewWithstartFadeDuration puts one over
 * the key window and removes it after dismissDuration.
 */
#include "client/toolbox/BackgroundView.h"

#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

constexpr double kDimming = 0.25;

double fadeDuration(double duration) {
    // A zero or negative duration falls back to the default. For example, 0 gives
    // kDefaultFadeDuration.
    return duration > 0 ? duration : BackgroundView::kDefaultFadeDuration;
}

}  // namespace

std::shared_ptr<BackgroundView> BackgroundView::initInView(const std::shared_ptr<kit::View>& view) {
    auto background = std::make_shared<BackgroundView>(view ? view->bounds() : kit::Rect());
    background->setBackgroundColor(kit::Color::black().withAlpha(kDimming));
    background->setAlpha(0);
    background->inView = view;
    return background;
}

void BackgroundView::showBackViewWithstartFadeDuration(double startFadeDuration, double endFadeDuration,
                                                       double dismissDuration) {
    auto window = kit::Application::shared().keyWindow();
    // Without a key window, nothing is shown.
    if (!window) return;
    auto background = initInView(window);
    background->startFadeDuration = startFadeDuration;
    background->endFadeDuration = endFadeDuration;
    background->addToView();
    std::weak_ptr<BackgroundView> weakBackground = background;
    // The timer holds the layer only weakly. A layer already gone when the time is up is left
    // alone.
    kit::RunLoop::main().after(dismissDuration, [weakBackground] {
        if (auto shown = weakBackground.lock()) shown->removeSelf();
    });
}

void BackgroundView::addToView() {
    auto view = inView.lock();
    // If the target view is gone, the layer is not added.
    if (!view) return;
    view->addSubview(sharedAs<kit::View>());
    animate(fadeDuration(startFadeDuration), [this] { setAlpha(1); });
}

void BackgroundView::removeSelf() {
    // The layer holds itself until the fade-out ends, so it stays alive long enough to leave its
    // superview.
    auto self = sharedAs<kit::View>();
    animate(
        fadeDuration(endFadeDuration), [this] { setAlpha(0); },
        [self](bool) { self->removeFromSuperview(); });
}

}  // namespace qb
