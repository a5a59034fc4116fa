/*
 * Checks the shared Application against a delegate that logs each callback as a string: lifecycle
 * changes, incoming URLs, remote and local notifications, window ordering and key-window handover,
 * touch routing, outgoing URL opening and termination. The fixture installs the delegate after the
 * common setup, and takeCalls hands back the log and empties it, so each assertion sees only the
 * calls made since the previous one. Time-driven behaviour such as scheduled local notifications
 * is stepped with the fixture's advance.
 */
#include <string>
#include <vector>

#include "kit/ui/Window.h"
#include "tests/kit/ui/core/UiCoreFixture.h"

namespace kit {
namespace {

// Records every callback it receives; the optional answers let a test leave a URL unanswered
// (nullopt) so the application tries the next entry.
class JournalDelegate : public ApplicationDelegate {
public:
    std::vector<std::string> calls;
    std::optional<bool> openURLAnswer;
    std::optional<bool> handleOpenURLAnswer;
    // While false the completion-handler entry declines, so remote notifications go to the plain
    // entry.
    bool takesFetchEntry = false;

    bool didFinishLaunching(const nlohmann::json& options) override {
        calls.push_back("launch " + options.dump());
        return true;
    }
    void willResignActive() override { calls.push_back("willResignActive"); }
    void didEnterBackground() override { calls.push_back("didEnterBackground"); }
    void willEnterForeground() override { calls.push_back("willEnterForeground"); }
    void didBecomeActive() override { calls.push_back("didBecomeActive"); }
    std::optional<bool> openURL(const std::string& url, const std::string& source) override {
        calls.push_back("openURL " + url + " from " + source);
        return openURLAnswer;
    }
    std::optional<bool> handleOpenURL(const std::string& url) override {
        calls.push_back("handleOpenURL " + url);
        return handleOpenURLAnswer;
    }
    bool didReceiveRemoteNotificationFetchCompletionHandler(
        const nlohmann::json& payload, std::function<void(BackgroundFetchResult)> completion) override {
        if (!takesFetchEntry) return false;
        // The logged state shows which application state the fetch entry runs in.
        calls.push_back("remote+fetch " + payload.dump() + " " + stateName());
        // The completion is called at once with NewData before the entry returns true.
        completion(BackgroundFetchResult::NewData);
        return true;
    }
    void didReceiveRemoteNotification(const nlohmann::json& payload) override {
        calls.push_back("remote " + payload.dump());
    }
    void didReceiveLocalNotification(const LocalNotification& notification) override {
        calls.push_back("local " + notification.alertBody);
    }

    // Every enum value has a case; the empty string is returned only for a value outside them.
    static std::string stateName() {
        switch (Application::shared().state()) {
            case ApplicationState::Active:
                return "active";
            case ApplicationState::Inactive:
                return "inactive";
            case ApplicationState::Background:
                return "background";
        }
        return {};
    }
};

// Builds a notification with the given fire time on the test clock, body and badge.
LocalNotification notification(double fireDate, std::string body, int badge = 0) {
    LocalNotification made;
    made.fireDate = fireDate;
    made.alertBody = std::move(body);
    made.applicationIconBadgeNumber = badge;
    return made;
}

class ApplicationTest : public UiCoreFixture {
protected:
    void SetUp() override {
        UiCoreFixture::SetUp();
        app.setDelegate(delegate);
    }
    std::vector<std::string> takeCalls() { return std::exchange(delegate->calls, {}); }

    Application& app = Application::shared();
    std::shared_ptr<JournalDelegate> delegate = std::make_shared<JournalDelegate>();
};

TEST_F(ApplicationTest, LifecycleCallsInOrder) {
    // Launch passes its options to the delegate as JSON and then activates the app, so
    // didBecomeActive follows.
    EXPECT_TRUE(app.launch({{"remote", true}}));
    EXPECT_EQ(app.state(), ApplicationState::Active);
    app.enterBackground();
    // The repeated call adds nothing to the log checked below.
    app.enterBackground();  // already there
    EXPECT_EQ(app.state(), ApplicationState::Background);
    app.enterForeground();
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"launch {\"remote\":true}", "didBecomeActive", "willResignActive",
                                        "didEnterBackground", "willEnterForeground", "didBecomeActive"}));
    app.enterForeground();
    EXPECT_TRUE(takeCalls().empty()) << "already in the foreground";
}

TEST_F(ApplicationTest, IncomingURLsFallBackToTheOlderEntry) {
    delegate->openURLAnswer = true;
    // An answer from openURL ends the delivery; handleOpenURL is not asked.
    EXPECT_TRUE(app.deliverURL("wx123://pay/?ret=0", "com.tencent.xin"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"openURL wx123://pay/?ret=0 from com.tencent.xin"});

    // With openURL unanswered, delivery falls back to handleOpenURL and its false becomes the
    // result; without a source the log shows an empty one.
    delegate->openURLAnswer.reset();
    delegate->handleOpenURLAnswer = false;
    EXPECT_FALSE(app.deliverURL("other://x"));
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"openURL other://x from ", "handleOpenURL other://x"}));

    // With no delegate, delivery returns false.
    app.setDelegate(nullptr);
    EXPECT_FALSE(app.deliverURL("other://x"));
}

TEST_F(ApplicationTest, RemoteNotificationsPreferTheEntryWithACompletion) {
    app.launch();
    takeCalls();
    // Without takesFetchEntry the plain entry receives the payload.
    app.deliverRemoteNotification({{"type", 5}});
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"remote {\"type\":5}"});

    delegate->takesFetchEntry = true;
    app.enterBackground();
    takeCalls();
    // Opening from a notification while in the background enters the foreground first; the fetch
    // entry runs while the app is inactive, before didBecomeActive.
    app.openFromRemoteNotification({{"type", 6}});
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"willEnterForeground", "remote+fetch {\"type\":6} inactive",
                                        "didBecomeActive"}));
}

TEST_F(ApplicationTest, LocalNotificationsFireOnTimeUnlessCancelled) {
    app.launch();
    takeCalls();
    app.scheduleLocalNotification(notification(5, "later"));
    // Scheduled out of order; at 3 s only the one due at 2 s has fired and been dropped from the
    // schedule.
    app.scheduleLocalNotification(notification(2, "sooner"));
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 2u);
    advance(3);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"local sooner"});
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 1u);

    // The remaining notification, due at 5 s, never fires once cancelled.
    app.cancelAllLocalNotifications();
    advance(5);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());

    app.enterBackground();
    takeCalls();
    // In the background the notification reaches no delegate entry; only its badge number 3 is
    // applied.
    app.presentLocalNotificationNow(notification(0, "in background", 3));
    advance(0);
    EXPECT_TRUE(takeCalls().empty()) << "a background app only gets the badge";
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
}

TEST_F(ApplicationTest, WindowsByLevelAndTheKeyWindow) {
    auto main = std::make_shared<Window>();
    auto alert = std::make_shared<Window>();
    // The alert-level window is listed last although shown first; the two normal windows appear as
    // main then guide, the order in which they were shown.
    alert->setWindowLevel(kWindowLevelAlert);
    auto guide = std::make_shared<Window>();
    EXPECT_TRUE(app.windows().empty()) << "new windows are hidden";
    EXPECT_TRUE(main->isHidden());

    alert->setHidden(false);
    main->makeKeyAndVisible();
    guide->makeKeyAndVisible();
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, guide, alert}));
    EXPECT_TRUE(guide->isKeyWindow());
    EXPECT_FALSE(main->isKeyWindow());

    // Releasing the key window drops it from the list and leaves no key window; the key is not
    // handed on.
    guide.reset();  // the app does not keep windows alive
    EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, alert}));
    EXPECT_EQ(app.keyWindow(), nullptr);
}

TEST_F(ApplicationTest, AKeyWindowThatHidesHandsTheKeyToTheTopWindowStillShowing) {
    auto main = std::make_shared<Window>();
    auto behind = std::make_shared<Window>();
    auto sheet = std::make_shared<Window>();
    behind->makeKeyAndVisible();
    main->makeKeyAndVisible();
    sheet->makeKeyAndVisible();
    // Hiding the key window hands the key to the top window still showing, skipping hidden ones.
    behind->setHidden(true);
    sheet->setHidden(true);
    EXPECT_TRUE(main->isKeyWindow()) << "not the hidden one behind it";
    behind->setHidden(false);
    main->setHidden(true);
    EXPECT_TRUE(behind->isKeyWindow());
    behind->setHidden(true);
    EXPECT_TRUE(behind->isKeyWindow()) << "with no other window showing the key stays";
}

TEST_F(ApplicationTest, TouchesGoToTheTopmostWindowThatTakesThem) {
    auto main = std::make_shared<Window>();
    main->makeKeyAndVisible();
    // The overlay covers y 500 to 667 at alert level, above main.
    auto overlay = std::make_shared<Window>(Rect{0, 500, 375, 167});
    overlay->setWindowLevel(kWindowLevelAlert);
    overlay->setHidden(false);

    // A touch beginning at y 600 hits the overlay; its later phases stay with that window even
    // outside it, and a new touch at y 100 goes to main.
    EXPECT_TRUE(app.sendTouch(TouchPhase::Began, {10, 600}));
    EXPECT_EQ(overlay->touchedView(), overlay);
    EXPECT_TRUE(app.sendTouch(TouchPhase::Moved, {10, 100})) << "the finger stays with its window";
    EXPECT_TRUE(app.sendTouch(TouchPhase::Ended, {10, 100}));
    EXPECT_TRUE(app.sendTouch(TouchPhase::Began, {10, 100}));
    EXPECT_EQ(main->touchedView(), main);
}

TEST_F(ApplicationTest, URLOpeningGoesThroughTheHooks) {
    // Without an onOpenURL hook the URL is recorded and the call returns false; canOpenURL also
    // answers false.
    EXPECT_FALSE(app.openURL("tel://4008123123"));
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"tel://4008123123"});
    EXPECT_FALSE(app.canOpenURL("weixin://"));

    std::vector<std::string> opened;
    // Once set, the hook receives the URL and its return value becomes openURL's result.
    app.onOpenURL = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(app.openURL("https://example.com"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
}

TEST_F(ApplicationTest, TerminateRecordsAndQuitsTheLoop) {
    // terminate is posted so it runs inside the loop; run returns after it, and no delegate
    // callback is logged.
    loop.post([&] { app.terminate(); });
    loop.run();  // returns once the app ends
    EXPECT_TRUE(app.isTerminated());
    EXPECT_TRUE(takeCalls().empty()) << "ending is not a lifecycle call";
}

}  // namespace
}  // namespace kit
