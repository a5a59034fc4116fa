#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/TextInput.h"
#include "kit/ui/View.h"
#include "sim/screen/Command.h"
#include "sim/screen/ViewTree.h"

namespace kit {
class NavigationController;
class ViewController;
}  // namespace kit

namespace sim {

// Finds, taps and types on the app's windows the way a user does: a view is found by what it reads
// (or its accessibility label) among the views that show, and a tap goes down and up through the
// windows' hit testing, so a button under a loading HUD, a sheet or an overlay is not reached and
// the result says what the touch reached instead. Knows the kit's views only, nothing of the app:
// the host's commands and the page tests share it.
class ScreenDriver {
public:
    // How far past the moment requests and animations settle `idle` lets timers run (a delayed hide,
    // a fade). Only that stretch is waited out: repeating timers (countdowns, marquees) never settle.
    static constexpr double kIdleHorizon = 0.5;
    // The longest `idle` waits before it reports that the app is still busy.
    static constexpr double kIdleLimit = 30;

    // `screenSize` in points: what lies outside it cannot be seen or touched.
    explicit ScreenDriver(kit::Size screenSize);

    kit::Size screenSize() const { return screenSize_; }

    // Lays the shown windows out as the next frame would.
    void layOut() const;

    // Every visible view of every window, back to front.
    std::vector<VisibleView> visibleViews() const;
    // The front-most visible view that reads `text`: a whole reading wins over one that contains
    // it, an exact one over one that matches only without spaces ("绑  定" reads as "绑定"). With
    // `within`, only that view and what lies inside it count (one row of a list).
    std::optional<VisibleView> findByText(const std::string& text, const kit::View* within = nullptr) const;
    // One line per visible view of every shown window (ViewTree::describe); empty when none shows.
    std::string describe() const;

    // A finger touching, moving or lifting at `point` on the screen; answers whether a window took it.
    bool touch(kit::TouchPhase phase, kit::Point point);
    // Taps the view that reads `text` in the middle of its visible part; fails when nothing reads it
    // or another view covers it.
    CommandResult tapText(const std::string& text, const kit::View* within = nullptr);
    // Taps `view` in the middle of its visible part, or at `at` (in its own coordinates) when that
    // shows; fails when it does not show or is covered.
    CommandResult tapView(const std::shared_ptr<kit::View>& view,
                          std::optional<kit::Point> at = std::nullopt);
    CommandResult tapPoint(kit::Point point);
    // A finger moves from `from` to `to` in steps a frame apart on the run loop's clock.
    CommandResult drag(kit::Point from, kit::Point to);
    // The wheel at `point`, turned by (dx, dy) points of content: each axis scrolls the nearest view
    // under the pointer that can go that way (a scroll view with room left that way, a web page),
    // as a desktop's wheel does, so a sideways strip passes an up-and-down turn on to its list.
    CommandResult scroll(kit::Point point, double dx, double dy);

    // The keyboard, on the view that has the focus. A refused edit is no failure (a page may refuse
    // on purpose): the result says why the text did not change.
    CommandResult typeText(const std::string& text);
    // The delete key `count` times; it stops at the first press that deletes nothing.
    CommandResult deleteBackward(int count = 1);
    // The forward delete key: the character after the caret.
    CommandResult deleteForward();
    CommandResult pressReturn();
    // An arrow key, Home or End.
    CommandResult moveCaret(kit::CaretMove move);

    // Back from the page on top of the innermost navigation stack on screen, through its back
    // button where one shows.
    CommandResult back();
    // Presses the button titled `title` on the alert or sheet on top.
    CommandResult pressAlertButton(const std::string& title);

    // The run loop's clock goes on `seconds`, laying the windows out after each timer as frames do.
    CommandResult wait(double seconds);
    // Until no request runs and no animation plays (with timers due shortly after let run).
    CommandResult idle();

private:
    // Touches down and up at `point`: the view the touch went to, or null when no window took it.
    std::shared_ptr<kit::View> tapAt(kit::Point point);
    // Taps `target` (the control or cell found for `found`) at `point`; `what` names it in failures.
    CommandResult tapTarget(const std::shared_ptr<kit::View>& target, const std::shared_ptr<kit::View>& found,
                            kit::Point point, const std::string& what);
    // The part of `view` that shows, in screen points; nothing when it is not visible.
    std::optional<kit::Rect> visibleRect(const std::shared_ptr<kit::View>& view) const;
    // The view a touch at `point` would go to: the deepest one the top-most window's hit test finds.
    std::shared_ptr<kit::View> viewAt(kit::Point point) const;
    // The view the finger touching the screen went to, if any.
    std::shared_ptr<kit::View> touchedView() const;
    kit::NavigationController* topNavigationController() const;
    // The page the user sees: the top of the innermost navigation stack on screen, else the root
    // page of the front window.
    kit::ViewController* shownPage() const;
    // The visible view that reads `text` (see findByText), and whether it reads it whole.
    struct TextMatch {
        VisibleView visible;
        bool whole = true;
    };
    std::optional<TextMatch> matchText(const std::string& text, const kit::View* within) const;

    kit::Size screenSize_;
};

}  // namespace sim
