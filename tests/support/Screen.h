#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "kit/ui/SegmentedControl.h"

namespace kit {
class Window;
}

namespace qbtest {

// A window on screen for views tested on their own, so that a finger can reach them; it leaves the
// screen with the test.
class ShownWindow {
public:
    ShownWindow();
    ~ShownWindow();
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // Adds `view` on top of what the window shows, laid out.
    void show(const std::shared_ptr<kit::View>& view);
    kit::Window& window() { return *window_; }

private:
    std::shared_ptr<kit::Window> window_;
};

// The screen as a user meets it, through the host's screen driver: views are found by what they
// read (or their accessibility label) among those that show, and taps go down and up through the
// windows' hit testing, so a button under a loading HUD, a sheet or an overlay is not reached. A
// failure says what the touch reached instead.

// Taps `view` in the middle of its visible part, or at `at` in its own coordinates.
::testing::AssertionResult tap(kit::View& view, std::optional<kit::Point> at = std::nullopt);
// Taps segment `index` of `control` in its middle, as a finger chooses it.
::testing::AssertionResult tapSegment(kit::SegmentedControl& control, int index);
// Taps the screen at `point` (screen points), whatever is there; fails when no window takes it.
::testing::AssertionResult tapAt(kit::Point point);
// Taps the front-most view that reads `text`, inside `within` when given (one row of a list).
::testing::AssertionResult tap(const std::string& text, const kit::View* within = nullptr);
// A finger pressed at `from` (screen points), moved to `to` over a few frames of the clock and
// lifted while still moving, as a quick drag is.
::testing::AssertionResult drag(kit::Point from, kit::Point to);
// Turns the wheel over `point` (screen points): the scroll view there moves by (dx, dy) points.
::testing::AssertionResult scroll(kit::Point point, double dx, double dy);
// Types into the view that has the keyboard focus, as the keyboard does.
::testing::AssertionResult type(const std::string& text);
// The keyboard's return key, on the view that has the focus.
::testing::AssertionResult pressReturn();
// The front-most view that shows and reads `text` (inside `within` when given), else null.
std::shared_ptr<kit::View> findByText(const std::string& text, const kit::View* within = nullptr);
// Whether a view that shows (inside `within` when given) reads exactly `text`.
bool shows(const std::string& text, const kit::View* within = nullptr);
// The `T` that shows `text`: the view that reads it or the nearest `T` around it (a button for
// its title), else null.
template <typename T>
std::shared_ptr<T> find(const std::string& text, const kit::View* within = nullptr) {
    for (kit::View* view = findByText(text, within).get(); view; view = view->superview())
        if (auto typed = dynamic_cast<T*>(view)) return typed->template sharedAs<T>();
    return nullptr;
}

}  // namespace qbtest
