#pragma once

#include <map>
#include <memory>
#include <vector>

#include "kit/ui/StatusBar.h"
#include "kit/ui/View.h"

namespace kit {

class GestureRecognizer;

// Window levels: higher levels are shown above lower ones.
inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

// The root of a view tree on the screen. It takes the touches (hit testing, gesture recognizers,
// then the touched view), keeps the first responder and brings the keyboard up and down for it,
// and lays out and draws its tree. A new window is as large as the screen and hidden.
class Window : public View {
public:
    // The keyboard's broadcasts (NotificationCenter events): where the keyboard is or will be
    // (window points) and how long its move takes.
    struct KeyboardChange {
        Rect frame;
        double duration = 0;
    };
    struct KeyboardWillShow : KeyboardChange {
        static constexpr const char* kName = "KeyboardWillShow";
    };
    struct KeyboardDidShow : KeyboardChange {
        static constexpr const char* kName = "KeyboardDidShow";
    };
    struct KeyboardWillHide : KeyboardChange {
        static constexpr const char* kName = "KeyboardWillHide";
    };
    struct KeyboardDidHide : KeyboardChange {
        static constexpr const char* kName = "KeyboardDidHide";
    };
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kKeyboardDuration = 0.25;

    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }
    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Showing a window lists it among the application's windows.
    void setHidden(bool hidden) override;

    // The root view controller (an object that implements WindowRoot): its view fills the window.
    void setRootViewController(std::shared_ptr<Object> controller);
    const std::shared_ptr<Object>& rootViewController() const { return root_; }
    template <typename T>
    std::shared_ptr<T> rootViewControllerAs() const {
        return std::dynamic_pointer_cast<T>(root_);
    }
    // What the root asks for: the status bar's look (dark text without a root) and the
    // orientations (all but upside down without a root, portrait when the root does not answer).
    StatusBarStyle preferredStatusBarStyle() const;
    unsigned supportedInterfaceOrientations() const;

    // A finger (`touchId`) touching, moving or lifting at `point` in window coordinates. Answers
    // whether the window took it (a touch that began elsewhere or found no view is not taken).
    bool sendTouch(TouchPhase phase, Point point, int touchId = 0);
    // The view the finger's touches go to, while it is down.
    std::shared_ptr<View> touchedView(int touchId = 0) const;

    View* firstResponder() const;
    // Whether the keyboard is up (it belongs to the screen, not to a window).
    static bool isKeyboardVisible();
    static Rect keyboardFrame(bool visible);

    // Lays out the marked views, then draws the tree in window coordinates.
    void draw(Canvas& canvas);

private:
    friend class View;
    struct TouchTrack {
        std::weak_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool deliversToView = true;
        bool claimed = false;
        Touch touch;
    };

    bool setFirstResponder(View* view);
    // `view` leaves this window: a first responder inside it resigns.
    void viewWillLeave(View& view);
    void showKeyboard(bool visible);
    bool beginTouch(Point point, int touchId, const Touch& touch);
    bool admitsTouch(const View& view) const;
    void deliver(TouchTrack& track, TouchPhase phase);
    void claimBy(TouchTrack& track, GestureRecognizer& winner);
    int tapCountAt(Point point, double now);

    double level_ = kWindowLevelNormal;
    std::shared_ptr<Object> root_;
    std::weak_ptr<Object> firstResponder_;
    bool handingOverFocus_ = false;
    std::map<int, TouchTrack> touches_;
    Point lastTapPoint_;
    double lastTapTime_ = -1;
    int lastTapCount_ = 0;
};

}  // namespace kit
