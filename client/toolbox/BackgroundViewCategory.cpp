/*
 * Helpers that work on any view: one clears all its subviews, and two add or remove the dimming
 * layer. The add and the remove find the same layer through kBackgroundViewTag.
 */
#include "client/toolbox/BackgroundViewCategory.h"

namespace qb {

void removeAllSubViews(kit::View& view) {
    // A copy: each removal changes the list.
    auto subviews = view.subviews();
    for (auto& subview : subviews) subview->removeFromSuperview();
}

void showBackgroundViewAndConfig(const std::shared_ptr<kit::View>& view,
                                 const std::function<void(BackgroundView&)>& config) {
    auto background = BackgroundView::initInView(view);
    // The tag is set before config runs, so a block that changes the tag leaves this layer out of
    // reach of removeBackgroundView.
    background->setTag(kBackgroundViewTag);
    if (config) config(*background);
    background->addToView();
}

void removeBackgroundView(kit::View& view) {
    if (auto background = std::dynamic_pointer_cast<BackgroundView>(view.viewWithTag(kBackgroundViewTag)))
        background->removeSelf();
}

}  // namespace qb
