#include "sim/screen/ScreenDriver.h"

#include <algorithm>
#include <cmath>

#include "kit/base/Format.h"
#include "kit/base/RunLoop.h"
#include "kit/base/Utf16.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/Control.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PopupView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/WebView.h"
#include "kit/ui/Window.h"

namespace sim {

namespace {

// The accessibility label of the pages' own back buttons.
constexpr const char* kBackLabel = "返回";
// A drag moves the finger in this many steps, one frame of the clock apart.
constexpr int kDragSteps = 10;
constexpr double kFrameTime = 1.0 / 60;

std::string formatPoint(kit::Point p) {
    return kit::format("(%@, %@)", formatNumber(p.x), formatNumber(p.y));
}

// What the user reads on a view, else what it stands for (the accessibility label of a picture button).
std::string readingOf(const kit::View& view) {
    std::string text = view.accessibleText();
    return text.empty() ? view.accessibilityLabel() : text;
}

// `Button "Save"`; a view without text of its own reads what is inside it (a cell, its label).
std::string describeView(const kit::View& view, const std::string& inner = {}) {
    std::string text = readingOf(view);
    if (text.empty()) text = inner;
    return text.empty() ? view.className() : view.className() + " \"" + text + "\"";
}

// Every view of every window, for questions about the whole app (running animations).
bool anyView(const kit::View& view, const std::function<bool(const kit::View&)>& test) {
    if (test(view)) return true;
    for (const auto& child : view.subviews())
        if (anyView(*child, test)) return true;
    return false;
}

bool animationsRunning() {
    for (auto& window : kit::Application::shared().windows())
        if (anyView(*window, [](const kit::View& view) { return view.layer().hasEndingAnimations(); }))
            return true;
    return false;
}

// The first text read in `view` or inside it, front to back as it is drawn.
std::string textIn(const kit::View& view) {
    if (std::string text = readingOf(view); !text.empty()) return text;
    for (const auto& child : view.subviews())
        if (std::string text = textIn(*child); !text.empty()) return text;
    return {};
}

// A page as the user knows it: by its title, else by what reads in the title's place (a switch
// between its parts), else by its class.
std::string nameOf(const kit::ViewController* page) {
    if (!page) return "nothing";
    const auto& item = *page->navigationItem();
    std::string title = !page->title().empty() ? page->title() : item.title();
    if (title.empty() && item.titleView()) title = textIn(*item.titleView());
    return title.empty() ? page->className() : "\"" + title + "\"";
}

// The windows on screen, laid out as they would be for the next frame: the driver sees what the
// user would see.
std::vector<std::shared_ptr<kit::Window>> shownWindows() {
    std::vector<std::shared_ptr<kit::Window>> shown;
    for (auto& window : kit::Application::shared().windows()) {
        if (window->isHidden()) continue;
        window->layoutIfNeeded();
        shown.push_back(window);
    }
    return shown;
}

bool isShownInWindow(const kit::ViewController& controller) {
    if (!controller.isViewLoaded()) return false;
    auto view = const_cast<kit::ViewController&>(controller).view();
    return view->window() && !view->isHidden();
}

// The innermost navigation stack the user sees inside `controller`: in what it presents first,
// then in its children on screen, else the controller itself when it is one.
kit::NavigationController* innermostNavigation(kit::ViewController& controller) {
    if (auto presented = controller.presentedViewController())
        if (auto inner = innermostNavigation(*presented)) return inner;
    const auto& children = controller.childViewControllers();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!isShownInWindow(**child)) continue;
        if (auto inner = innermostNavigation(**child)) return inner;
    }
    return dynamic_cast<kit::NavigationController*>(&controller);
}

// Titles spaced out for looks ("绑  定") read as the words they show.
std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

// Whether two views belong to one part of a page (a row, a header): their nearest common superview
// is neither a page's own view nor a window. A text under a clear button of its row is tapped
// through that button; an overlay added to the page or the window covers it.
bool samePart(const kit::View& touched, const kit::View& target) {
    for (const kit::View* part = target.superview(); part; part = part->superview()) {
        if (part->controller() || !part->superview()) return false;
        if (touched.isDescendantOf(part)) return true;
    }
    return false;
}

// Whether a touch aimed at `target` went to it: a view drawn under another (an overlay, a sheet, a
// loading HUD) is found by its text but cannot be touched.
bool reached(const std::shared_ptr<kit::View>& touched, const std::shared_ptr<kit::View>& target) {
    return touched && (touched == target || touched->isDescendantOf(target.get()) ||
                       target->isDescendantOf(touched.get()) || samePart(*touched, *target));
}

// What a touch went to, as the user knows it: the control or row it reached, by what that reads;
// or nothing, and why when it is the phone's doing.
std::string describeTouched(const std::shared_ptr<kit::View>& touched) {
    if (touched) {
        auto target = ViewTree::tapTarget(touched);
        return target == touched ? describeView(*touched) : describeView(*target, textIn(*target));
    }
    return kit::Application::shared().isChangingPages()
               ? "nothing: the screen takes no touch while a page comes or goes"
               : "nothing";
}

std::string coveredMessage(const std::string& what, kit::Point at,
                           const std::shared_ptr<kit::View>& touched) {
    return what + " is covered: the touch at " + formatPoint(at) + " reached " + describeTouched(touched);
}

bool isDisabledControl(const kit::View& view) {
    auto control = dynamic_cast<const kit::Control*>(&view);
    return control && !control->isEnabled();
}

// Whether `view` takes a wheel turned by `delta` points along one axis: a web page always (the page
// knows how far it goes), a scroll view while its content has room that way.
bool takesWheel(const kit::View& view, double delta, bool vertical) {
    if (dynamic_cast<const kit::WebView*>(&view)) return true;
    auto scrollView = dynamic_cast<const kit::ScrollView*>(&view);
    if (!scrollView || !scrollView->isScrollEnabled()) return false;
    auto along = [vertical](kit::Point point) { return vertical ? point.y : point.x; };
    double offset = along(scrollView->contentOffset());
    return delta > 0 ? offset < along(scrollView->maxContentOffset())
                     : offset > along(scrollView->minContentOffset());
}

// Scrolls `view` (one that takes the wheel) by `step`; answers what moved, and where to.
std::string scrollByWheel(kit::View& view, kit::Point step) {
    if (auto web = dynamic_cast<kit::WebView*>(&view)) {
        web->scrollBy(step.x, step.y);
        return "scrolled " + describeView(view) + " by " + formatPoint(step);
    }
    auto& scrollView = static_cast<kit::ScrollView&>(view);
    scrollView.scrollBy(step.x, step.y);
    return "scrolled " + describeView(view) + " to " + formatPoint(scrollView.contentOffset());
}

}  // namespace

ScreenDriver::ScreenDriver(kit::Size screenSize) : screenSize_(screenSize) {}

// Looking

void ScreenDriver::layOut() const {
    shownWindows();
}

std::vector<VisibleView> ScreenDriver::visibleViews() const {
    std::vector<VisibleView> all;
    kit::Rect screen{{0, 0}, screenSize_};
    for (auto& window : shownWindows()) {
        auto views = ViewTree::visibleViews(window, screen);
        all.insert(all.end(), views.begin(), views.end());
    }
    return all;
}

std::optional<ScreenDriver::TextMatch> ScreenDriver::matchText(const std::string& text,
                                                               const kit::View* within) const {
    auto views = visibleViews();
    if (within)
        std::erase_if(views, [&](const VisibleView& visible) {
            return visible.view.get() != within && !visible.view->isDescendantOf(within);
        });
    // A reading that is the text wins over one that only contains it, wherever either lies (a tab
    // "我的" over a title "我的订单"); a reading that is the text only without its spaces still reads
    // it whole. Among equals the front-most view wins.
    enum class Match { Exact, Spaced, Contains };
    std::string compact = withoutSpaces(text);
    auto matches = [&](const std::string& readable, Match match) {
        switch (match) {
            case Match::Exact:
                return readable == text;
            case Match::Spaced:
                return !compact.empty() && withoutSpaces(readable) == compact;
            case Match::Contains:
                return readable.find(text) != std::string::npos;
        }
        return false;
    };
    for (Match match : {Match::Exact, Match::Spaced, Match::Contains}) {
        for (auto visible = views.rbegin(); visible != views.rend(); ++visible) {
            for (const std::string& readable :
                 {visible->view->accessibleText(), visible->view->accessibilityLabel()}) {
                if (!readable.empty() && matches(readable, match))
                    return TextMatch{*visible, match != Match::Contains};
            }
        }
    }
    return std::nullopt;
}

std::optional<VisibleView> ScreenDriver::findByText(const std::string& text, const kit::View* within) const {
    auto match = matchText(text, within);
    if (!match) return std::nullopt;
    return match->visible;
}

std::string ScreenDriver::describe() const {
    kit::Rect screen{{0, 0}, screenSize_};
    std::string text;
    for (auto& window : shownWindows()) text += ViewTree::describe(window, screen);
    return text;
}

std::optional<kit::Rect> ScreenDriver::visibleRect(const std::shared_ptr<kit::View>& view) const {
    for (const auto& visible : visibleViews())
        if (visible.view == view) return visible.visibleRect;
    return std::nullopt;
}

// Touches

bool ScreenDriver::touch(kit::TouchPhase phase, kit::Point point) {
    return kit::Application::shared().sendTouch(phase, point);
}

std::shared_ptr<kit::View> ScreenDriver::touchedView() const {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (auto view = (*window)->touchedView()) return view;
    return nullptr;
}

std::shared_ptr<kit::View> ScreenDriver::tapAt(kit::Point point) {
    if (!touch(kit::TouchPhase::Began, point)) return nullptr;
    auto touched = touchedView();
    touch(kit::TouchPhase::Ended, point);
    return touched;
}

CommandResult ScreenDriver::tapTarget(const std::shared_ptr<kit::View>& target,
                                      const std::shared_ptr<kit::View>& found, kit::Point point,
                                      const std::string& what) {
    // A disabled control lets the touch through to what lies under it (an enabled one may well
    // disable itself when tapped).
    bool disabled = isDisabledControl(*target);
    auto touched = tapAt(point);
    std::string name = describeView(*target, readingOf(*found));
    if (disabled)
        return CommandResult::failed(name + " is disabled: the touch at " + formatPoint(point) + " reached " +
                                     describeTouched(touched));
    if (!reached(touched, target)) return CommandResult::failed(coveredMessage(what, point, touched));
    return CommandResult::done("tapped " + name + " at " + formatPoint(point));
}

CommandResult ScreenDriver::tapText(const std::string& text, const kit::View* within) {
    auto match = matchText(text, within);
    if (!match) return CommandResult::failed("nothing on screen reads \"" + text + "\"");
    const auto& found = match->visible;
    auto result = tapTarget(ViewTree::tapTarget(found.view), found.view, found.visibleRect.center(),
                            "\"" + text + "\"");
    // Tapping a longer text is easily taken for the one asked (a tab that is not on this page).
    if (!match->whole) result.message += ": nothing reads \"" + text + "\" whole";
    return result;
}

CommandResult ScreenDriver::tapView(const std::shared_ptr<kit::View>& view, std::optional<kit::Point> at) {
    auto visible = visibleRect(view);
    if (!visible) return CommandResult::failed(describeView(*view) + " does not show on the screen");
    kit::Point point = visible->center();
    if (at) {
        kit::Point origin = view->window() ? view->window()->frame().origin : kit::Point{};
        point = view->convertPoint(*at, nullptr);
        point = {point.x + origin.x, point.y + origin.y};
        if (!visible->contains(point))
            return CommandResult::failed(describeView(*view) + " does not show at " + formatPoint(point));
    }
    return tapTarget(ViewTree::tapTarget(view), view, point, describeView(*view));
}

CommandResult ScreenDriver::tapPoint(kit::Point point) {
    if (!touch(kit::TouchPhase::Began, point))
        return CommandResult::failed("the touch at " + formatPoint(point) + " reached " +
                                     describeTouched(nullptr));
    auto view = touchedView();
    touch(kit::TouchPhase::Ended, point);
    std::string what = view ? describeView(*ViewTree::tapTarget(view), readingOf(*view)) : "a window";
    return CommandResult::done("tapped " + what + " at " + formatPoint(point));
}

CommandResult ScreenDriver::drag(kit::Point from, kit::Point to) {
    if (!touch(kit::TouchPhase::Began, from))
        return CommandResult::failed("the touch at " + formatPoint(from) + " reached " +
                                     describeTouched(nullptr));
    auto view = touchedView();
    for (int step = 1; step <= kDragSteps; ++step) {
        kit::RunLoop::main().advance(kFrameTime);
        double share = double(step) / kDragSteps;
        touch(kit::TouchPhase::Moved, {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
    }
    touch(kit::TouchPhase::Ended, to);
    return CommandResult::done("dragged " + (view ? describeView(*view) : "a window") + " from " +
                               formatPoint(from) + " to " + formatPoint(to));
}

std::shared_ptr<kit::View> ScreenDriver::viewAt(kit::Point point) const {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        kit::Point local = (*window)->transformToSuperview().inverted().apply(point);
        if (auto view = (*window)->hitTest(local)) return view;
    }
    return nullptr;
}

CommandResult ScreenDriver::scroll(kit::Point point, double dx, double dy) {
    auto under = viewAt(point);
    std::string scrolled;
    for (auto [delta, vertical] : {std::pair{dx, false}, std::pair{dy, true}}) {
        if (delta == 0) continue;
        for (kit::View* view = under.get(); view; view = view->superview()) {
            if (!takesWheel(*view, delta, vertical)) continue;
            kit::Point step = vertical ? kit::Point{0, delta} : kit::Point{delta, 0};
            scrolled += (scrolled.empty() ? "" : "; ") + scrollByWheel(*view, step);
            break;
        }
    }
    if (scrolled.empty()) return CommandResult::failed("nothing scrolls that way at " + formatPoint(point));
    return CommandResult::done(scrolled);
}

// Typing

namespace {

std::string characters(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

// The text input that has the keyboard focus, as the keyboard edits it: a field or a text view.
struct KeyboardInput {
    std::shared_ptr<kit::View> view;  // held: an edit may take the input off its page
    kit::TextField* field = nullptr;
    kit::TextView* textView = nullptr;

    const std::string& text() const { return field ? field->text() : textView->text(); }
    bool insertText(const std::string& typed) const {
        return field ? field->insertText(typed) : textView->insertText(typed);
    }
    bool deleteBackward() const { return field ? field->deleteBackward() : textView->deleteBackward(); }
    bool deleteForward() const { return field ? field->deleteForward() : textView->deleteForward(); }
    bool returnKey() const { return field ? field->returnKey() : textView->returnKey(); }
    bool moveCaret(kit::CaretMove move) const {
        return field ? field->moveCaret(move) : textView->moveCaret(move);
    }
    std::size_t caret() const { return field ? field->caretPosition() : textView->caretPosition(); }
    std::size_t length() const { return kit::Utf16::length(text()); }

    // Why no key reaches it, if none can: a phone types nothing into a disabled field or a text
    // view that is not editable, whatever has the focus.
    std::optional<std::string> whyLocked() const {
        if (field && !field->isEnabled()) return describeView(*view) + " is disabled";
        if (textView && !textView->isEditable()) return describeView(*view) + " is not editable";
        return std::nullopt;
    }
    // What it holds, to tell a length limit: `TextField "138..." holds 11 characters`. An empty
    // input reads its placeholder.
    std::string holding() const {
        return describeView(*view) + (length() == 0 ? " is empty" : " holds " + characters(length()));
    }
    // Where the caret stands: `after 3 of 11 characters in TextField "138..."`.
    std::string caretPlace() const {
        return "after " + std::to_string(caret()) + " of " + characters(length()) + " in " +
               describeView(*view);
    }
    // Why a delete key at the caret's `end` of the text finds nothing to delete.
    std::string nothingAt(const char* end) const {
        return length() == 0 ? holding()
                             : std::string("the caret is at the ") + end + " of " + describeView(*view);
    }
};

// Runs `edit` on the input that has the keyboard focus in the front-most window where something has it.
CommandResult withKeyboard(const std::function<CommandResult(const KeyboardInput&)>& edit) {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        kit::View* focused = (*window)->firstResponder();
        if (!focused) continue;
        KeyboardInput input{focused->sharedAs<kit::View>(), dynamic_cast<kit::TextField*>(focused),
                            dynamic_cast<kit::TextView*>(focused)};
        if (!input.field && !input.textView)
            return CommandResult::failed(describeView(*focused) + " has the focus but takes no text");
        return edit(input);
    }
    return CommandResult::failed("nothing has the keyboard focus");
}

}  // namespace

CommandResult ScreenDriver::typeText(const std::string& text) {
    return withKeyboard([&](const KeyboardInput& input) {
        std::string typed = "\"" + text + "\"";
        if (auto locked = input.whyLocked())
            return CommandResult::done("did not type " + typed + ": " + *locked);
        std::string before = input.text();
        if (input.insertText(text))
            return CommandResult::done("typed " + typed + " into " + describeView(*input.view));
        // A page may refuse the edit and set a text of its own instead (cut to its limit).
        if (input.text() != before)
            return CommandResult::done("typed " + typed + ": the page set the text itself, " +
                                       input.holding());
        return CommandResult::done("did not type " + typed + ": the page refused it (" + input.holding() +
                                   ")");
    });
}

CommandResult ScreenDriver::deleteBackward(int count) {
    return withKeyboard([&](const KeyboardInput& input) {
        if (auto locked = input.whyLocked())
            return CommandResult::done("deleted nothing (refused): " + *locked);
        int deleted = 0;
        while (deleted < count && input.caret() > 0 && input.deleteBackward()) ++deleted;
        if (deleted == count)
            return CommandResult::done("deleted " + characters(deleted) + " from " +
                                       describeView(*input.view));
        std::string why =
            input.caret() == 0 ? input.nothingAt("start") : "the page refused it (" + input.holding() + ")";
        if (deleted == 0) return CommandResult::done("deleted nothing (refused): " + why);
        return CommandResult::done("deleted " + std::to_string(deleted) + " of " + characters(count) + ": " +
                                   why);
    });
}

CommandResult ScreenDriver::deleteForward() {
    return withKeyboard([](const KeyboardInput& input) {
        if (auto locked = input.whyLocked())
            return CommandResult::done("deleted nothing (refused): " + *locked);
        if (input.caret() == input.length())
            return CommandResult::done("deleted nothing: " + input.nothingAt("end"));
        if (input.deleteForward())
            return CommandResult::done("deleted 1 character after the caret from " +
                                       describeView(*input.view));
        return CommandResult::done("deleted nothing (refused): the page refused it (" + input.holding() +
                                   ")");
    });
}

CommandResult ScreenDriver::moveCaret(kit::CaretMove move) {
    return withKeyboard([move](const KeyboardInput& input) {
        if (auto locked = input.whyLocked()) return CommandResult::done("the caret stays: " + *locked);
        bool moved = input.moveCaret(move);
        return CommandResult::done((moved ? "moved the caret: it stands " : "the caret stays: it stands ") +
                                   input.caretPlace());
    });
}

CommandResult ScreenDriver::pressReturn() {
    return withKeyboard([](const KeyboardInput& input) {
        return CommandResult::done(
            std::string(input.returnKey() ? "pressed return into " : "pressed return (refused) into ") +
            describeView(*input.view));
    });
}

// Navigation

kit::NavigationController* ScreenDriver::topNavigationController() const {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (auto root = (*window)->rootViewControllerAs<kit::ViewController>())
            if (auto navigation = innermostNavigation(*root)) return navigation;
    }
    return nullptr;
}

kit::ViewController* ScreenDriver::shownPage() const {
    if (auto navigation = topNavigationController()) return navigation->topViewController().get();
    auto windows = shownWindows();
    return windows.empty() ? nullptr : windows.back()->rootViewControllerAs<kit::ViewController>().get();
}

CommandResult ScreenDriver::back() {
    auto navigation = topNavigationController();
    if (!navigation) return CommandResult::failed("no navigation stack is on screen");
    // A presented stack with one page goes back by closing itself.
    kit::ViewController* presenter = navigation->presentingViewController();
    bool closes = navigation->viewControllers().size() < 2;
    auto top = navigation->topViewController();
    std::string from = nameOf(top.get());
    if (closes && !presenter) return CommandResult::failed("nothing to go back to from " + from);
    // The bar's own back button, or the page's button in its place: pages put their back
    // behaviour there (a presented page closes itself from it).
    const auto& bar = *navigation->navigationBar();
    auto pageButton = findByText(kBackLabel);
    // Taken before the tap: the bar shows the next page's items once the page has gone.
    std::vector<std::shared_ptr<kit::View>> buttons = {bar.backButton()};
    if (!bar.leftViews().empty()) buttons.push_back(bar.leftViews().front());
    if (pageButton) buttons.push_back(pageButton->view);
    std::shared_ptr<kit::View> button;
    std::optional<kit::Point> center;
    for (auto& candidate : buttons) {
        auto visible = candidate ? visibleRect(candidate) : std::nullopt;
        if (visible) {
            button = candidate;
            center = visible->center();
            break;
        }
    }
    std::string how;
    if (button) {
        std::string name = button == bar.backButton() ? "the back button" : describeView(*button);
        auto touched = tapAt(*center);
        if (!reached(touched, button))
            return CommandResult::failed("back: " + coveredMessage(name, *center, touched) + " (" + from +
                                         " stays)");
        how = "tapped " + name;
    } else if (closes) {
        navigation->dismissViewController(true);
        how = "dismissed the page";
    } else if (navigation->popViewController(true)) {
        how = "popped";
    } else {
        return CommandResult::failed("could not go back from " + from);
    }
    // A page that asks first (an alert) keeps itself. Where the page went is named from the screen,
    // not from its stack: going back may also switch to another tab.
    kit::ViewController* now = shownPage();
    if (now == top.get()) return CommandResult::done("back: " + how + " (" + from + " stays)");
    return CommandResult::done("back: " + how + " (" + from + (closes ? " closed" : "") + " -> " +
                               nameOf(now) + ")");
}

CommandResult ScreenDriver::pressAlertButton(const std::string& title) {
    auto popup = kit::PopupView::topPopup();
    if (!popup) return CommandResult::failed("no alert is showing");
    if (popup->clickButtonWithTitle(title))
        return CommandResult::done("pressed \"" + title + "\" on " + describeView(*popup));
    std::string titles;
    for (int i = 0; i < popup->numberOfButtons(); ++i)
        titles += (i ? ", " : "") + popup->buttonTitleAtIndex(i);
    return CommandResult::failed("the alert has no button \"" + title + "\" (it has: " + titles + ")");
}

// Time

CommandResult ScreenDriver::wait(double seconds) {
    // The screen goes on showing the app while it waits: a frame follows whatever a timer changed
    // (one frame at most per frame time), so a layout's animations run in the wait.
    auto& loop = kit::RunLoop::main();
    for (double end = loop.now() + seconds;;) {
        shownWindows();
        if (loop.now() >= end) break;
        double due = loop.nextDueTime();
        double step = due < 0 ? end - loop.now() : std::max(due - loop.now(), kFrameTime);
        loop.advance(std::min(step, end - loop.now()));
    }
    return CommandResult::done("waited " + formatNumber(seconds) + " s");
}

CommandResult ScreenDriver::idle() {
    auto& loop = kit::RunLoop::main();
    auto& http = kit::HttpClient::shared();
    double start = loop.now();
    for (;;) {
        // Answers arrive from the network thread in real time, whatever the clock.
        bool answered = loop.runUntil([&] { return http.activity() == 0; }, kIdleLimit);
        if (answered) {
            double horizon = loop.now() + kIdleHorizon;
            if (double due = loop.nextDueTime(); due >= 0 && due <= horizon)
                loop.advance(horizon - loop.now());
        }
        bool requestsRunning = http.activity() > 0;
        if (!requestsRunning && !animationsRunning()) break;
        if (!answered || loop.now() - start >= kIdleLimit)
            return CommandResult::failed("still busy after " + formatNumber(loop.now() - start) + " s (" +
                                         std::to_string(http.activity()) + " requests running)");
        // An animation ends on a timer of its own, however far off.
        if (!requestsRunning) loop.advance(std::max(0.0, loop.nextDueTime() - loop.now()));
    }
    return CommandResult::done("idle after " + formatNumber(loop.now() - start) + " s");
}

}  // namespace sim
