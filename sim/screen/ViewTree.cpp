/*
 * Walks a window's view tree depth-first and keeps each view that shows, with the part of it left
 * after clipping and its depth. `describe` prints that same list, and `tapTarget` climbs from a
 * view to the control or cell a tap should aim at. Visibility is judged only in `collect`, so
 * `visibleViews` and `describe` list the same views.
 */
#include "sim/screen/ViewTree.h"

#include <cmath>
#include <sstream>

#include "kit/ui/Control.h"
#include "kit/ui/TableViewCell.h"

namespace sim {

namespace {

// Views with less opacity than this are not seen (the platform's hit testing uses the same cut).
constexpr double kMinimumVisibleAlpha = 0.01;

// The rect converted to window coordinates is shifted by the root's frame origin to give screen
// points. A hidden, transparent or fully clipped view is dropped with its whole subtree. Children
// of a view that clips are held to its visible part; otherwise they keep the parent's clip and may
// show outside it.
void collect(const std::shared_ptr<kit::View>& view, kit::Point origin, kit::Rect clip, int depth,
             std::vector<VisibleView>& out) {
    if (view->isHidden() || view->alpha() < kMinimumVisibleAlpha) return;
    kit::Rect rect = view->convertRect(view->bounds(), nullptr).offsetBy(origin.x, origin.y);
    kit::Rect visible = rect.intersection(clip);
    if (visible.isEmpty()) return;
    out.push_back({view, visible, depth});
    kit::Rect childClip = view->clipsToBounds() ? visible : clip;
    for (const auto& child : view->subviews()) collect(child, origin, childClip, depth + 1, out);
}

std::string number(double value) {
    std::ostringstream text;
    // Rounds to two decimals: 3.14159 becomes 314.159, then 314, then 3.14. Anything under 0.005
    // prints as 0, so tiny negatives never print as -0.
    text << (std::abs(value) < 0.005 ? 0.0 : std::round(value * 100) / 100);
    return text.str();
}

}  // namespace

std::vector<VisibleView> ViewTree::visibleViews(const std::shared_ptr<kit::View>& root,
                                                const kit::Rect& screen) {
    std::vector<VisibleView> views;
    collect(root, root->frame().origin, screen, 0, views);
    return views;
}

std::string ViewTree::describe(const std::shared_ptr<kit::View>& root, const kit::Rect& screen) {
    std::ostringstream text;
    for (const auto& visible : visibleViews(root, screen)) {
        // The line shows the view's own frame, not the visible part that was collected.
        kit::Rect frame = visible.view->frame();
        text << std::string(2 * std::size_t(visible.depth), ' ') << visible.view->className() << " ("
             << number(frame.x()) << ", " << number(frame.y()) << ", " << number(frame.width()) << ", "
             << number(frame.height()) << ")";
        std::string readable = visible.view->accessibleText();
        if (!readable.empty()) text << " \"" << readable << "\"";
        if (!visible.view->accessibilityLabel().empty())
            text << " [" << visible.view->accessibilityLabel() << "]";
        text << "\n";
    }
    return text.str();
}

std::shared_ptr<kit::View> ViewTree::tapTarget(const std::shared_ptr<kit::View>& view) {
    // The walk starts at the view itself, so a control or cell found directly is its own target.
    for (kit::View* ancestor = view.get(); ancestor; ancestor = ancestor->superview()) {
        if (dynamic_cast<kit::Control*>(ancestor) || dynamic_cast<kit::TableViewCell*>(ancestor))
            return std::static_pointer_cast<kit::View>(ancestor->shared_from_this());
    }
    return view;
}

}  // namespace sim
