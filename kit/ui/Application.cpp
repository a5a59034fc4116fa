/*
 * Keeps one application object that the host drives through lifecycle calls. These move the state
 * between Inactive, Active and Background and pass each step to the delegate when one is set.
 * Windows are held weakly and listed by level. A beginning touch goes to the topmost visible
 * window that takes it, and that finger's later touches stick to it by touchId. Local
 * notifications are main run loop timers tracked by id in scheduled_, so firing or cancelling
 * removes them. Opening URLs goes through replaceable hooks.
 */
#include "kit/ui/Application.h"

#include <algorithm>
#include <span>

#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace kit {

Application& Application::shared() {
    static Application application;
    return application;
}

Application::Application() {
    installDefaultHooks();
}

void Application::installDefaultHooks() {
    // By default, openURL records the URL and reports failure, and canOpenURL refuses every URL.
    onOpenURL = [this](const std::string& url) {
        openedURLs_.push_back(url);
        return false;
    };
    onCanOpenURL = [](const std::string&) { return false; };
}

void Application::reset() {
    // Pending notification timers are cancelled before anything is cleared, so none fires into the
    // fresh state. Hooks a caller replaced go back to the defaults.
    cancelAllLocalNotifications();
    delegate_.reset();
    state_ = ApplicationState::Inactive;
    terminated_ = false;
    windows_.clear();
    keyWindow_.reset();
    touchWindows_.clear();
    badgeNumber_ = 0;
    registeredForRemoteNotifications_ = false;
    networkActivityIndicatorVisible_ = false;
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
    openedURLs_.clear();
    installDefaultHooks();
}

// Lifecycle

bool Application::launch(const nlohmann::json& options) {
    state_ = ApplicationState::Inactive;
    // Without a delegate, the launch counts as successful. The app is Inactive during
    // didFinishLaunching and Active from didBecomeActive on.
    bool launched = delegate_ ? delegate_->didFinishLaunching(options) : true;
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->didBecomeActive();
    return launched;
}

void Application::enterBackground() {
    // A repeated call is ignored. willResignActive is sent only from Active, so an Inactive app
    // goes straight to Background.
    if (state_ == ApplicationState::Background) return;
    if (state_ == ApplicationState::Active && delegate_) delegate_->willResignActive();
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->didEnterBackground();
}

void Application::enterForeground() {
    // Only a backgrounded app comes forward. It passes through Inactive for willEnterForeground,
    // then becomes Active.
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->willEnterForeground();
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->didBecomeActive();
}

bool Application::deliverURL(const std::string& url, const std::string& sourceApplication) {
    if (!delegate_) return false;
    // Any answer from openURL wins, even false. handleOpenURL is asked only when openURL gives
    // none, and no answer at all counts as false.
    if (auto answer = delegate_->openURL(url, sourceApplication)) return *answer;
    return delegate_->handleOpenURL(url).value_or(false);
}

void Application::deliverDeviceToken(const std::vector<std::uint8_t>& token) {
    if (delegate_) delegate_->didRegisterForRemoteNotifications(token);
}

void Application::deliverRegistrationError(const std::string& error) {
    if (delegate_) delegate_->didFailToRegisterForRemoteNotifications(error);
}

void Application::deliverRemoteNotification(const nlohmann::json& payload) {
    if (!delegate_) return;
    // The entry with a completion is tried first, given a completion that does nothing. Only when
    // it returns false does the plain entry run.
    if (delegate_->didReceiveRemoteNotificationFetchCompletionHandler(payload, [](BackgroundFetchResult) {}))
        return;
    delegate_->didReceiveRemoteNotification(payload);
}

void Application::openFromRemoteNotification(const nlohmann::json& payload) {
    // From Background the delegate hears willEnterForeground. From any state, the payload is
    // delivered while Inactive and the app then becomes Active.
    if (state_ == ApplicationState::Background) {
        state_ = ApplicationState::Inactive;
        if (delegate_) delegate_->willEnterForeground();
    }
    state_ = ApplicationState::Inactive;
    deliverRemoteNotification(payload);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->didBecomeActive();
}

void Application::terminate() {
    // No willTerminate is sent.
    terminated_ = true;
    RunLoop::main().quit();
}

// Windows

void Application::addWindow(Window& window) {
    // Only a window owned by a shared_ptr is listed. The pass drops expired entries and the
    // window's earlier entry, so adding it again moves it to the end of its level.
    auto shared = std::dynamic_pointer_cast<Window>(window.weak_from_this().lock());
    if (!shared) return;
    std::erase_if(windows_, [&](auto& weak) {
        auto listed = weak.lock();
        return !listed || listed == shared;
    });
    windows_.push_back(shared);
}

void Application::setKeyWindow(Window& window) {
    addWindow(window);
    // Becoming key also lists the window and refreshes the status bar style from it.
    keyWindow_ = std::dynamic_pointer_cast<Window>(window.weak_from_this().lock());
    setNeedsStatusBarAppearanceUpdate();
}

void Application::setNeedsStatusBarAppearanceUpdate() {
    if (auto key = keyWindow()) statusBarStyle_ = key->preferredStatusBarStyle();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> alive;
    for (auto& weak : windows_) {
        if (auto window = weak.lock()) alive.push_back(window);
    }
    // stable_sort keeps windows of equal level in listing order. The last window is the topmost.
    std::stable_sort(alive.begin(), alive.end(),
                     [](auto& a, auto& b) { return a->windowLevel() < b->windowLevel(); });
    return alive;
}

bool Application::sendTouch(TouchPhase phase, Point point, int touchId) {
    if (phase != TouchPhase::Began) {
        // Later phases go to the window that took the Began touch, converted into its coordinates.
        // Ended and Cancelled forget that window. An unknown touchId finds no window, so the touch
        // is refused.
        auto window = touchWindows_[touchId].lock();
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchWindows_.erase(touchId);
        return window &&
               window->sendTouch(phase, window->transformToSuperview().inverted().apply(point), touchId);
    }
    // No touch begins while any shown window's page is changing.
    if (isChangingPages()) return false;
    auto all = windows();
    // Searches from the highest level down, skipping hidden windows. The first window that takes
    // the touch keeps that finger's later phases.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto& window = *it;
        if (window->isHidden()) continue;
        Point local = window->transformToSuperview().inverted().apply(point);
        if (window->sendTouch(phase, local, touchId)) {
            touchWindows_[touchId] = window;
            return true;
        }
    }
    return false;
}

bool Application::isChangingPages() const {
    return std::ranges::any_of(windows(), [](const auto& window) {
        auto root = window->template rootViewControllerAs<ViewController>();
        return !window->isHidden() && root && root->isChangingPages();
    });
}

void Application::draw(Canvas& canvas) {
    auto shown = windows();
    // A window over the whole screen (the guide's) hides those under it.
    auto top = std::find_if(shown.rbegin(), shown.rend(), [&](const auto& window) {
        return window->hidesCanvas(canvas, window->layer().presentation());
    });
    auto first = top == shown.rend() ? shown.begin() : std::prev(top.base());
    for (auto& window : std::span(first, shown.end())) {
        if (window->isHidden()) continue;
        canvas.save();
        canvas.concat(window->transformToSuperview());
        window->draw(canvas);
        canvas.restore();
    }
}

// Notifications and URLs

void Application::scheduleLocalNotification(const LocalNotification& notification) {
    double delay = notification.fireDate - RunLoop::main().now();
    int id = nextNotificationId_++;
    // The timer looks its entry up by id instead of holding it. An entry cleared by
    // cancelAllLocalNotifications or reset is therefore never delivered, and an entry is removed
    // before it is delivered.
    TimerId timer = RunLoop::main().after(delay, [this, id] {
        auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](auto& s) { return s.id == id; });
        if (it == scheduled_.end()) return;
        LocalNotification due = it->notification;
        scheduled_.erase(it);
        deliverLocalNotification(due);
    });
    scheduled_.push_back({notification, timer, id});
}

void Application::presentLocalNotificationNow(const LocalNotification& notification) {
    // Handed to the main run loop to deliver rather than delivered within this call. It never
    // appears in scheduled_.
    RunLoop::main().post([this, notification] { deliverLocalNotification(notification); });
}

void Application::cancelAllLocalNotifications() {
    for (auto& scheduled : scheduled_) RunLoop::main().cancel(scheduled.timer);
    scheduled_.clear();
}

std::vector<LocalNotification> Application::scheduledLocalNotifications() const {
    std::vector<LocalNotification> list;
    for (auto& scheduled : scheduled_) list.push_back(scheduled.notification);
    return list;
}

// In the background the notification only sets the badge; a running app is told.
void Application::deliverLocalNotification(const LocalNotification& notification) {
    // In Background, a positive badge number replaces the current one and the delegate is not
    // told. Zero or a negative number leaves the badge alone.
    if (state_ == ApplicationState::Background) {
        if (notification.applicationIconBadgeNumber > 0)
            badgeNumber_ = notification.applicationIconBadgeNumber;
        return;
    }
    if (delegate_) delegate_->didReceiveLocalNotification(notification);
}

bool Application::openURL(const std::string& url) {
    // A cleared hook makes the answer false.
    return onOpenURL && onOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) {
    return onCanOpenURL && onCanOpenURL(url);
}

}  // namespace kit
