#include "client/ui/BackgroundViewCategory.h"

void removeAllSubViews(kit::View& view) {
    // A copy: each removal changes the list.
    auto subviews = view.subviews();
    for (auto& subview : subviews) subview->removeFromSuperview();
}
