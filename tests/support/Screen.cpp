/*
 * Implements the screen helpers by making a screen driver at the main screen's current size for
 * each call. Each driver result becomes a gtest assertion that carries the driver's message.
 * ShownWindow keeps a window unhidden for its lifetime and hides it again when destroyed.
 */
#include "tests/support/Screen.h"

#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"
#include "sim/screen/ScreenDriver.h"

namespace qbtest {

namespace {

// The screen of the moment: a test may set the phone's size first.
sim::ScreenDriver screen() {
    // Built anew on every call, so a screen size a test sets between calls is picked up.
    return sim::ScreenDriver(kit::Screen::main().bounds().size);
}

::testing::AssertionResult asAssertion(const sim::CommandResult& result) {
    // The driver's message is streamed into successes as well as failures.
    return (result.ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure()) << result.message;
}

}  // namespace

ShownWindow::ShownWindow() : window_(std::make_shared<kit::Window>()) {
    window_->setHidden(false);
}

ShownWindow::~ShownWindow() {
    window_->setHidden(true);
}

void ShownWindow::show(const std::shared_ptr<kit::View>& view) {
    window_->addSubview(view);
    window_->layoutIfNeeded();
}

::testing::AssertionResult tap(kit::View& view, std::optional<kit::Point> at) {
    return asAssertion(screen().tapView(view.sharedAs<kit::View>(), at));
}

::testing::AssertionResult tapSegment(kit::SegmentedControl& control, int index) {
    // segmentRect is in the control's own coordinates, which is what tap expects for `at`.
    return tap(control, control.segmentRect(index).center());
}

::testing::AssertionResult tapAt(kit::Point point) {
    return asAssertion(screen().tapPoint(point));
}

::testing::AssertionResult tap(const std::string& text, const kit::View* within) {
    return asAssertion(screen().tapText(text, within));
}

::testing::AssertionResult drag(kit::Point from, kit::Point to) {
    return asAssertion(screen().drag(from, to));
}

::testing::AssertionResult scroll(kit::Point point, double dx, double dy) {
    return asAssertion(screen().scroll(point, dx, dy));
}

::testing::AssertionResult type(const std::string& text) {
    return asAssertion(screen().typeText(text));
}

::testing::AssertionResult pressReturn() {
    return asAssertion(screen().pressReturn());
}

bool shows(const std::string& text, const kit::View* within) {
    auto found = findByText(text, within);
    // The match findByText returns is checked again here, and it must equal `text` exactly as its
    // accessible text or as its accessibility label.
    return found && (found->accessibleText() == text || found->accessibilityLabel() == text);
}

std::shared_ptr<kit::View> findByText(const std::string& text, const kit::View* within) {
    auto found = screen().findByText(text, within);
    // A driver match without a view and no match at all both give null.
    return found ? found->view : nullptr;
}

}  // namespace qbtest
