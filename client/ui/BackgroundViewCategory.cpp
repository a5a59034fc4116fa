#include "client/ui/BackgroundViewCategory.h"

namespace qb {

void removeAllSubViews(kit::View& view) {
    // A copy: each removal changes the list.
    auto subviews = view.subviews();
    for (auto& subview : subviews) subview->removeFromSuperview();
}

}  // namespace qb
