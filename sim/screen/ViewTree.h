#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace sim {

// A view as the user sees it: the part of it that shows on screen, in screen points.
struct VisibleView {
    std::shared_ptr<kit::View> view;
    kit::Rect visibleRect;
    int depth = 0;
};

// The views of a window that can be seen: not hidden, not transparent, not clipped away.
class ViewTree {
public:
    // In drawing order (back to front). The root is a top-level view (a window): its frame places
    // it on the screen, and the screen clips it.
    static std::vector<VisibleView> visibleViews(const std::shared_ptr<kit::View>& root,
                                                 const kit::Rect& screen);
    // One line per visible view, indented by depth: class, frame, the text it reads and its
    // accessibility label in [ ], if any.
    static std::string describe(const std::shared_ptr<kit::View>& root, const kit::Rect& screen);
    // The control or table cell a user would aim at to reach `view`: its nearest such ancestor,
    // or the view itself.
    static std::shared_ptr<kit::View> tapTarget(const std::shared_ptr<kit::View>& view);
};

}  // namespace sim
