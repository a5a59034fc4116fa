#include "sim/Driver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "kit/base/Format.h"
#include "kit/base/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/CodeReader.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/LocationManager.h"
#include "kit/services/PushService.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PopupView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Window.h"
#include "sim/Host.h"

namespace sim {

namespace {

// The size of the QR code `scan` draws for a text.
constexpr int kScanCodePixels = 300;
// `scan` holds its picture in the middle of the camera's view, this part of the view's width wide.
constexpr double kHeldPictureWidth = 0.5;
// The accessibility label of the pages' own back buttons.
constexpr const char* kBackLabel = "返回";

// "39.9,116.4" and "39.9, 116.4" read as two words.
std::string replaceCommas(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

// A drag moves the finger in this many steps, one frame of the clock apart.
constexpr int kDragSteps = 10;
constexpr double kFrameTime = 1.0 / 60;

std::string formatNumber(double value) {
    std::ostringstream text;
    text << std::round(value * 100) / 100;
    return text.str();
}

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

bool isBackground() {
    return kit::Application::shared().state() == kit::ApplicationState::Background;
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

std::string titleOf(const kit::NavigationController& navigation) {
    auto top = navigation.topViewController();
    if (!top) return "nothing";
    return top->title().empty() ? top->className() : "\"" + top->title() + "\"";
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

}  // namespace

Driver::Driver(Host& host) : host_(host) {}

const std::map<std::string, Driver::Handler>& Driver::handlers() {
    static const std::map<std::string, Handler> kHandlers = {
        {"tap", &Driver::tap},
        {"drag", &Driver::drag},
        {"type", &Driver::type},
        {"enter", &Driver::enter},
        {"erase", &Driver::erase},
        {"back", &Driver::back},
        {"wait", &Driver::wait},
        {"idle", &Driver::idle},
        {"frame", &Driver::frame},
        {"shot", &Driver::shot},
        {"tree", &Driver::tree},
        {"alert", &Driver::alert},
        {"url", &Driver::url},
        {"background", &Driver::background},
        {"foreground", &Driver::foreground},
        {"quit", &Driver::quit},
        {"location", &Driver::location},
        {"push", &Driver::push},
        {"open", &Driver::open},
        {"scan", &Driver::scan},
        {"wallet", &Driver::wallet},
        {"pick", &Driver::pick},
        {"camera", &Driver::camera},
        {"help", &Driver::help},
    };
    return kHandlers;
}

CommandResult Driver::execute(const Command& command) {
    if (command.isEmpty()) return {};
    auto handler = handlers().find(command.name);
    if (handler == handlers().end())
        return CommandResult::failed("unknown command \"" + command.name + "\" (try help)");
    // A phone shows no app to touch while it is in the background.
    bool touches = command.name == "tap" || command.name == "drag";
    if (touches && isBackground())
        return CommandResult::failed("the app is in the background: " + command.name +
                                     " does not reach it (foreground first)");
    CommandResult result = (this->*handler->second)(command);
    // What the command set off without a delay happens before the next one, and the next frame
    // lays out what it changed: an animation that a layout begins (a reloaded row turning its
    // arrow) starts then, as on the phone, not when some later shot draws the screen.
    kit::RunLoop::main().runPending();
    shownWindows();
    kit::RunLoop::main().runPending();
    return result;
}

// Touches

std::vector<VisibleView> Driver::visibleViews() const {
    std::vector<VisibleView> all;
    kit::Rect screen{{0, 0}, host_.options().screenSize};
    for (auto& window : shownWindows()) {
        auto views = ViewTree::visibleViews(window, screen);
        all.insert(all.end(), views.begin(), views.end());
    }
    return all;
}

bool Driver::touch(kit::TouchPhase phase, kit::Point point) {
    return kit::Application::shared().sendTouch(phase, point);
}

std::shared_ptr<kit::View> Driver::touchedView() const {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (auto view = (*window)->touchedView()) return view;
    return nullptr;
}

std::shared_ptr<kit::View> Driver::tapAt(kit::Point point) {
    if (!touch(kit::TouchPhase::Began, point)) return nullptr;
    auto touched = touchedView();
    touch(kit::TouchPhase::Ended, point);
    return touched;
}

std::optional<kit::Point> Driver::visibleCenter(const std::shared_ptr<kit::View>& view) const {
    for (const auto& visible : visibleViews())
        if (visible.view == view) return visible.visibleRect.center();
    return std::nullopt;
}

namespace {

// Titles spaced out for looks ("绑  定") read as the words they show.
std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

}  // namespace

std::optional<VisibleView> Driver::findByText(const std::string& text) const {
    auto views = visibleViews();
    // An exact reading wins over one that only contains the text, and both over a reading that
    // matches only without its spaces; the front-most view wins.
    std::string compact = withoutSpaces(text);
    for (int pass = 0; pass < 3; ++pass) {
        for (auto visible = views.rbegin(); visible != views.rend(); ++visible) {
            for (const std::string& readable :
                 {visible->view->accessibleText(), visible->view->accessibilityLabel()}) {
                if (readable.empty()) continue;
                bool found = pass == 0   ? readable == text
                             : pass == 1 ? readable.find(text) != std::string::npos
                                         : !compact.empty() && withoutSpaces(readable) == compact;
                if (found) return *visible;
            }
        }
    }
    return std::nullopt;
}

std::optional<kit::Point> Driver::screenPoint(double x, double y) const {
    kit::Size screen = host_.options().screenSize;
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > screen.width || y > screen.height)
        return std::nullopt;
    return kit::Point{x, y};
}

CommandResult Driver::offScreen() const {
    kit::Size screen = host_.options().screenSize;
    return CommandResult::failed("a point must lie on the screen: x from 0 to " + formatNumber(screen.width) +
                                 ", y from 0 to " + formatNumber(screen.height));
}

CommandResult Driver::tap(const Command& command) {
    if (auto numbers = command.numbers(2)) {
        auto point = screenPoint((*numbers)[0], (*numbers)[1]);
        return point ? tapPoint(*point) : offScreen();
    }
    if (command.text.empty()) return CommandResult::failed("tap needs a text or x y");
    return tapText(command.text);
}

namespace {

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

std::string coveredMessage(const std::string& what, kit::Point at,
                           const std::shared_ptr<kit::View>& touched) {
    return what + " is covered: the touch at " + formatPoint(at) + " reached " +
           (touched ? describeView(*touched) : std::string("nothing"));
}

}  // namespace

CommandResult Driver::tapText(const std::string& text) {
    auto found = findByText(text);
    if (!found) return CommandResult::failed("nothing on screen reads \"" + text + "\"");
    auto target = ViewTree::tapTarget(found->view);
    kit::Point center = found->visibleRect.center();
    auto touched = tapAt(center);
    if (!reached(touched, target))
        return CommandResult::failed(coveredMessage("\"" + text + "\"", center, touched));
    return CommandResult::done("tapped " + describeView(*target, readingOf(*found->view)) + " at " +
                               formatPoint(center));
}

CommandResult Driver::tapPoint(kit::Point point) {
    if (!touch(kit::TouchPhase::Began, point))
        return CommandResult::failed("no window took the touch at " + formatPoint(point));
    auto view = touchedView();
    touch(kit::TouchPhase::Ended, point);
    std::string what = view ? describeView(*ViewTree::tapTarget(view), readingOf(*view)) : "a window";
    return CommandResult::done("tapped " + what + " at " + formatPoint(point));
}

CommandResult Driver::drag(const Command& command) {
    auto numbers = command.numbers(4);
    if (!numbers) return CommandResult::failed("drag needs x1 y1 x2 y2");
    auto start = screenPoint((*numbers)[0], (*numbers)[1]);
    auto end = screenPoint((*numbers)[2], (*numbers)[3]);
    if (!start || !end) return offScreen();
    kit::Point from = *start, to = *end;
    if (!touch(kit::TouchPhase::Began, from))
        return CommandResult::failed("no window took the touch at " + formatPoint(from));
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

CommandResult Driver::scroll(kit::Point point, double dx, double dy) {
    auto views = visibleViews();
    for (auto visible = views.rbegin(); visible != views.rend(); ++visible) {
        auto scrollView = std::dynamic_pointer_cast<kit::ScrollView>(visible->view);
        if (!scrollView || !visible->visibleRect.contains(point)) continue;
        scrollView->scrollBy(dx, dy);
        return CommandResult::done("scrolled " + describeView(*scrollView) + " to " +
                                   formatPoint(scrollView->contentOffset()));
    }
    return CommandResult::failed("nothing scrolls at " + formatPoint(point));
}

// Typing

CommandResult Driver::withFocusedInput(const std::string& what, const std::function<bool(kit::View&)>& edit) {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        kit::View* focused = (*window)->firstResponder();
        if (!focused) continue;
        if (!dynamic_cast<kit::TextField*>(focused) && !dynamic_cast<kit::TextView*>(focused))
            return CommandResult::failed(describeView(*focused) + " has the focus but takes no text");
        bool changed = edit(*focused);
        return CommandResult::done(what + (changed ? " into " : " (refused) into ") + describeView(*focused));
    }
    return CommandResult::failed("nothing has the keyboard focus");
}

CommandResult Driver::typeText(const std::string& text) {
    return withFocusedInput("typed \"" + text + "\"", [&](kit::View& input) {
        if (auto field = dynamic_cast<kit::TextField*>(&input)) return field->insertText(text);
        return static_cast<kit::TextView&>(input).insertText(text);
    });
}

CommandResult Driver::deleteBackward() {
    return withFocusedInput("deleted backward", [](kit::View& input) {
        if (auto field = dynamic_cast<kit::TextField*>(&input)) return field->deleteBackward();
        return static_cast<kit::TextView&>(input).deleteBackward();
    });
}

CommandResult Driver::pressReturn() {
    return withFocusedInput("pressed return", [](kit::View& input) {
        if (auto field = dynamic_cast<kit::TextField*>(&input)) return field->returnKey();
        return static_cast<kit::TextView&>(input).returnKey();
    });
}

CommandResult Driver::type(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("type needs a text");
    return typeText(command.text);
}

// The keyboard's return key, as the window's Enter gives it.
CommandResult Driver::enter(const Command&) {
    return pressReturn();
}

// One character back, `erase <n>` that many.
CommandResult Driver::erase(const Command& command) {
    auto count = command.words.empty() ? std::optional<std::vector<double>>{{1}} : command.numbers(1);
    if (!count || (*count)[0] < 1) return CommandResult::failed("erase takes a count of 1 or more");
    CommandResult result = deleteBackward();
    for (int i = 1; i < int((*count)[0]) && result.ok; ++i) result = deleteBackward();
    return result;
}

// Navigation

kit::NavigationController* Driver::topNavigationController() const {
    auto windows = shownWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (auto root = (*window)->rootViewControllerAs<kit::ViewController>())
            if (auto navigation = innermostNavigation(*root)) return navigation;
    }
    return nullptr;
}

CommandResult Driver::back(const Command&) {
    auto navigation = topNavigationController();
    if (!navigation) return CommandResult::failed("no navigation stack is on screen");
    // A presented stack with one page goes back by closing itself.
    kit::ViewController* presenter = navigation->presentingViewController();
    bool closes = navigation->viewControllers().size() < 2;
    if (closes && !presenter)
        return CommandResult::failed("nothing to go back to from " + titleOf(*navigation));
    std::string from = titleOf(*navigation);
    // The bar's own back button, or the page's button in its place: pages put their back
    // behaviour there (a presented page closes itself from it).
    const auto& bar = *navigation->navigationBar();
    auto pageButton = findByText(kBackLabel);
    // Taken before the tap: the bar shows the next page's items once the page has gone.
    std::vector<std::shared_ptr<kit::View>> buttons = {bar.backButton()};
    if (!bar.leftViews().empty()) buttons.push_back(bar.leftViews().front());
    if (pageButton) buttons.push_back(pageButton->view);
    // What shows now, to tell afterwards whether the page really went.
    auto top = navigation->topViewController();
    kit::ViewController* shown = presenter ? presenter->presentedViewController() : nullptr;
    std::shared_ptr<kit::View> button;
    std::optional<kit::Point> center;
    for (auto& candidate : buttons)
        if (candidate && (center = visibleCenter(candidate))) {
            button = candidate;
            break;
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
    // A page that asks first (an alert) keeps itself.
    bool went =
        closes ? presenter->presentedViewController() != shown : navigation->topViewController() != top;
    std::string to = !went ? "stays" : closes ? "closed" : "-> " + titleOf(*navigation);
    return CommandResult::done("back: " + how + " (" + from + " " + to + ")");
}

CommandResult Driver::alert(const Command& command) {
    auto popup = kit::PopupView::topPopup();
    if (!popup) return CommandResult::failed("no alert is showing");
    if (popup->clickButtonWithTitle(command.text))
        return CommandResult::done("pressed \"" + command.text + "\" on " + describeView(*popup));
    std::string titles;
    for (int i = 0; i < popup->numberOfButtons(); ++i)
        titles += (i ? ", " : "") + popup->buttonTitleAtIndex(i);
    return CommandResult::failed("the alert has no button \"" + command.text + "\" (it has: " + titles + ")");
}

// Time

CommandResult Driver::wait(const Command& command) {
    auto seconds = command.numbers(1);
    if (!seconds || (*seconds)[0] < 0) return CommandResult::failed("wait needs seconds");
    // The screen goes on showing the app while it waits: a frame follows whatever a timer changed
    // (one frame at most per frame time), so a layout's animations run in the wait.
    auto& loop = kit::RunLoop::main();
    for (double end = loop.now() + (*seconds)[0];;) {
        shownWindows();
        if (loop.now() >= end) break;
        double due = loop.nextDueTime();
        double step = due < 0 ? end - loop.now() : std::max(due - loop.now(), kFrameTime);
        loop.advance(std::min(step, end - loop.now()));
    }
    return CommandResult::done("waited " + formatNumber((*seconds)[0]) + " s");
}

CommandResult Driver::idle(const Command&) {
    auto& loop = kit::RunLoop::main();
    auto& http = kit::HttpClient::shared();
    double start = loop.now();
    for (;;) {
        // Answers arrive from the network thread in real time, whatever the clock.
        bool answered = loop.runUntil([&] { return http.activity() == 0; }, kIdleLimit);
        if (answered) {
            double horizon = loop.now() + kIdleHorizon;
            if (double due = loop.nextDueTime(); due >= 0 && due <= horizon) loop.advance(horizon - loop.now());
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

// Looking at the screen

// The frame a window would show now: what a start costs up to its first frame, without the
// picture file of a shot.
CommandResult Driver::frame(const Command&) {
    auto& canvas = host_.drawScreen();
    return CommandResult::done("drew a " + std::to_string(canvas.pixelWidth()) + "x" +
                               std::to_string(canvas.pixelHeight()) + " frame");
}

CommandResult Driver::shot(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("shot needs a file name");
    auto& canvas = host_.drawScreen();
    if (!canvas.writePNG(command.text)) return CommandResult::failed("cannot write " + command.text);
    return CommandResult::done("saved a " + std::to_string(canvas.pixelWidth()) + "x" +
                               std::to_string(canvas.pixelHeight()) + " shot to " + command.text);
}

CommandResult Driver::tree(const Command&) {
    kit::Rect screen{{0, 0}, host_.options().screenSize};
    std::string text;
    for (auto& window : shownWindows()) text += ViewTree::describe(window, screen);
    if (text.empty()) return CommandResult::failed("no window is showing");
    text.pop_back();
    return CommandResult::done(text);
}

// The app's life

CommandResult Driver::url(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("url needs a URL");
    bool taken = kit::Application::shared().deliverURL(command.text);
    return CommandResult::done("delivered " + command.text +
                               (taken ? ": the app took it" : ": the app refused it"));
}

CommandResult Driver::background(const Command&) {
    auto& application = kit::Application::shared();
    if (application.state() == kit::ApplicationState::Background)
        return CommandResult::failed("the app is in the background already");
    application.enterBackground();
    return CommandResult::done("the app went to the background");
}

CommandResult Driver::foreground(const Command&) {
    auto& application = kit::Application::shared();
    if (application.state() != kit::ApplicationState::Background)
        return CommandResult::failed("the app is in the foreground already");
    application.enterForeground();
    return CommandResult::done("the app came to the foreground");
}

CommandResult Driver::quit(const Command&) {
    return {true, "bye", true};
}

// The outside world

CommandResult Driver::location(const Command& command) {
    auto numbers = Command::parse("location " + replaceCommas(command.text)).numbers(2);
    if (!numbers) return CommandResult::failed("location needs <latitude>,<longitude>");
    double latitude = (*numbers)[0], longitude = (*numbers)[1];
    if (!(std::abs(latitude) <= 90) || !(std::abs(longitude) <= 180))
        return CommandResult::failed("latitude goes from -90 to 90 and longitude from -180 to 180");
    kit::LocationManager::shared().setPosition({latitude, longitude});
    return CommandResult::done("the phone stands at " + formatNumber(latitude) + ", " +
                               formatNumber(longitude));
}

CommandResult Driver::push(const Command& command) {
    auto payload = nlohmann::json::parse(command.text, nullptr, false);
    if (!payload.is_object()) return CommandResult::failed("push needs a JSON object");
    kit::PushService::shared().receiveRemoteNotification(std::move(payload));
    return CommandResult::done("the push service sent a notification");
}

// The customer taps the newest notification in the phone's list: the app comes back through it.
CommandResult Driver::open(const Command&) {
    if (!isBackground())
        return CommandResult::failed("the app is in the foreground: its notifications arrive with push");
    const auto& payload = kit::PushService::shared().lastSent();
    if (!payload) return CommandResult::failed("no notification to open (push one first)");
    kit::Application::shared().openFromRemoteNotification(*payload);
    return CommandResult::done("the app came to the foreground from the notification");
}

namespace {

bool namesPicture(const std::string& text) {
    return text.ends_with(".png") || text.ends_with(".jpg") || text.ends_with(".jpeg");
}

}  // namespace

CommandResult Driver::scan(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("scan needs a text or a picture file");
    std::optional<kit::Image> held;
    std::string what;
    if (namesPicture(command.text)) {
        std::string error;
        held = kit::Image::fromFile(command.text, &error);
        if (!held) return CommandResult::failed("cannot read " + command.text + ": " + error);
        what = "the picture " + command.text;
    } else {
        held = kit::CodeReader::makeQRCode(command.text, kScanCodePixels);
        if (!held) return CommandResult::failed("cannot draw a QR code of \"" + command.text + "\"");
        what = "a QR code of \"" + command.text + "\"";
    }
    // The camera films the screen's shape; the picture is held up in the middle of its view.
    kit::Size frame{host_.options().screenSize.width * host_.options().scale,
                    host_.options().screenSize.height * host_.options().scale};
    double width = frame.width * kHeldPictureWidth;
    double height = width * held->size().height / std::max(1.0, held->size().width);
    kit::Rect place{(frame.width - width) / 2, (frame.height - height) / 2, width, height};
    kit::CaptureSession::showPicture(kit::CaptureSession::frameHolding(*held, frame, place));
    return CommandResult::done("the camera sees " + what);
}

CommandResult Driver::pick(const Command& command) {
    std::optional<kit::Image> picked;
    if (command.text != "cancel") {
        if (command.text.empty()) return CommandResult::failed("pick needs a picture file or cancel");
        std::string error;
        picked = kit::Image::fromFile(command.text, &error);
        if (!picked) return CommandResult::failed("cannot read " + command.text + ": " + error);
    }
    bool answered = picked ? kit::ImagePickerController::pick(*picked) : kit::ImagePickerController::cancel();
    if (answered) return CommandResult::done(picked ? "the picker picked " + command.text : "the picker was cancelled");
    kit::ImagePickerController::scriptAnswer(picked);
    return CommandResult::done("no picker is up: the next one gets the answer");
}

CommandResult Driver::camera(const Command& command) {
    using kit::AuthorizationStatus;
    if (command.text != "allow" && command.text != "deny") return CommandResult::failed("camera allow|deny");
    auto answer = command.text == "allow" ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    kit::CaptureSession::setUserAnswer(answer);
    // Once asked, the choice lives in the phone's settings, where the user changes it.
    if (kit::CaptureSession::authorizationStatus() != AuthorizationStatus::NotDetermined)
        kit::CaptureSession::setAuthorizationStatus(answer);
    return CommandResult::done("the camera is " +
                               std::string(command.text == "allow" ? "allowed" : "denied"));
}

// How the wallet app ends the next payment the app hands it (a valid one; a badly signed order
// fails with 4000 whatever is lined up).
CommandResult Driver::wallet(const Command& command) {
    static const std::set<std::string> kStatuses = {"9000", "6001", "6002", "4000"};
    if (!kStatuses.contains(command.text))
        return CommandResult::failed(
            "wallet needs 9000 (paid), 6001 (cancelled), 6002 (network) or 4000 (failed)");
    kit::WalletClient::shared().scriptResultStatus(command.text);
    return CommandResult::done("the wallet ends the next payment with " + command.text);
}

CommandResult Driver::help(const Command&) {
    return CommandResult::done(
        "tap <text> | tap <x> <y> | drag <x1> <y1> <x2> <y2> | type <text> | enter | erase [n] | back |\n"
        "wait <seconds> | idle | frame | shot <file.png> | tree | alert <button> | url <url> | background |\n"
        "foreground | location <lat>,<lng> | push <json> | open (the newest notification, from the\n"
        "background) | scan <text>|<file.png> | pick <file.png>|cancel | camera allow|deny |\n"
        "wallet <9000|6001|6002|4000> (the next payment's end) | quit\n"
        "tap also takes a picture button's label (\"tap 返回\"); `tree` shows labels in [ ].");
}

}  // namespace sim
