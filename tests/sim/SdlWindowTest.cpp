#include "sim/SdlWindow.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <langinfo.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

extern char** environ;

namespace {

// The window on SDL's invisible driver: events pushed into SDL come out as points and text.
class SdlWindowInput : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        open(2);
    }
    // A phone-sized screen's window at `scale`, or at the scale that fits the invisible driver's
    // display (1024x768) without one.
    void open(std::optional<double> scale) {
        window.reset();
        auto opened = sim::SdlWindow::open("test", {375, 667}, scale);
        if (!opened.ok()) GTEST_SKIP() << "no SDL video: " << opened.error().message;
        window = std::move(opened).value();
        window->onTouch = [this](kit::Point p, kit::TouchPhase phase) { touches.push_back({p, phase}); };
        window->onScroll = [this](kit::Point, double dx, double dy) { scrolls.push_back({dx, dy}); };
        window->onText = [this](const std::string& text) { typed += text; };
        window->onEditingKey = [this](sim::EditingKey key) { keys.push_back(key); };
        window->onExposed = [this] { ++exposures; };
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void pushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void pushMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    struct Seen {
        kit::Point point;
        kit::TouchPhase phase;
    };
    std::unique_ptr<sim::SdlWindow> window;
    std::vector<Seen> touches;
    std::vector<kit::Point> scrolls;  // (dx, dy) of each wheel turn
    std::string typed;
    std::vector<sim::EditingKey> keys;
    int exposures = 0;
};

TEST_F(SdlWindowInput, MouseDragBecomesOneTouchInPoints) {
    pushMotion(10, 10);  // no button down: no touch
    pushButton(SDL_MOUSEBUTTONDOWN, 200, 300);
    pushMotion(220, 340);
    pushButton(SDL_MOUSEBUTTONUP, 240, 380);
    pushButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);  // other buttons are not fingers
    ASSERT_TRUE(window->pollEvents());
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].point, (kit::Point{100, 150}));
    EXPECT_EQ(touches[0].phase, kit::TouchPhase::Began);
    EXPECT_EQ(touches[1].point, (kit::Point{110, 170}));
    EXPECT_EQ(touches[1].phase, kit::TouchPhase::Moved);
    EXPECT_EQ(touches[2].point, (kit::Point{120, 190}));
    EXPECT_EQ(touches[2].phase, kit::TouchPhase::Ended);
}

// Without --scale the window takes the scale at which it fits its display, and the mouse's pixels
// become points at that scale.
TEST_F(SdlWindowInput, WindowWithoutAScaleFitsItsDisplay) {
    open(std::nullopt);
    EXPECT_EQ(window->scale(), 1.15) << "768 pixels high for 667 points";
    pushButton(SDL_MOUSEBUTTONDOWN, 115, 230);
    ASSERT_TRUE(window->pollEvents());
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].point.x, 100, 1e-9);
    EXPECT_NEAR(touches[0].point.y, 200, 1e-9);
}

// A notch down or to the right moves on through the content, as on a desktop.
TEST_F(SdlWindowInput, WheelNotchesScrollTheContentTheirWay) {
    for (auto [x, y] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.x = x;
        wheel.wheel.y = y;
        SDL_PushEvent(&wheel);
    }
    ASSERT_TRUE(window->pollEvents());
    EXPECT_EQ(scrolls, (std::vector<kit::Point>{{0, 40}, {0, -40}, {40, 0}, {-40, 0}}));
}

TEST_F(SdlWindowInput, TextAndEditingKeysGoToTheirCallbacks) {
    using sim::EditingKey;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "好a");
    SDL_PushEvent(&text);
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_LEFT, SDLK_RIGHT,
                            SDLK_HOME, SDLK_END, SDLK_a, SDLK_UP})
        pushKey(key);  // letters arrive as text, not as keys; up and down move nothing in a line
    ASSERT_TRUE(window->pollEvents());
    EXPECT_EQ(typed, "好a");
    EXPECT_EQ(keys, (std::vector<EditingKey>{EditingKey::Backspace, EditingKey::Delete, EditingKey::Return,
                                             EditingKey::Return, EditingKey::Left, EditingKey::Right,
                                             EditingKey::Home, EditingKey::End}));
}

// A window that was resized, maximised, restored or uncovered has lost its picture and says so;
// focus and the pointer coming and going do not.
TEST_F(SdlWindowInput, AWindowThatLostItsPictureSaysSo) {
    ASSERT_TRUE(window->pollEvents());  // what showing the window told
    for (auto [event, losesPicture] :
         {std::pair{SDL_WINDOWEVENT_SIZE_CHANGED, true}, std::pair{SDL_WINDOWEVENT_EXPOSED, true},
          std::pair{SDL_WINDOWEVENT_MAXIMIZED, true}, std::pair{SDL_WINDOWEVENT_RESTORED, true},
          std::pair{SDL_WINDOWEVENT_SHOWN, true}, std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, false},
          std::pair{SDL_WINDOWEVENT_ENTER, false}, std::pair{SDL_WINDOWEVENT_MOVED, false}}) {
        SCOPED_TRACE(int(event));
        exposures = 0;
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = Uint8(event);
        SDL_PushEvent(&window);
        ASSERT_TRUE(this->window->pollEvents());
        EXPECT_EQ(exposures, losesPicture ? 1 : 0);
    }
}

// The title reaches the window manager in the character set of the C library, which the window
// makes UTF-8 whatever the environment says; numbers keep their decimal point.
TEST_F(SdlWindowInput, WindowMakesTheCharacterSetUtf8) {
    std::optional<std::string> langBefore;
    if (const char* value = std::getenv("LANG")) langBefore = value;
    for (const char* lang : {"C", "POSIX", "C.UTF-8", "no_SUCH.locale"}) {
        SCOPED_TRACE(lang);
        std::setlocale(LC_ALL, "C");
        setenv("LANG", lang, 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        open(2);
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    std::setlocale(LC_ALL, "C");
    if (langBefore)
        setenv("LANG", langBefore->c_str(), 1);
    else
        unsetenv("LANG");
}

TEST_F(SdlWindowInput, QuitClosesTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pollEvents());
}

// An X server of the test's own, with no window manager: Xvfb on a free display. Its name is empty
// when none could start.
class XServer {
public:
    XServer() {
        int taken[2];
        if (pipe(taken) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, taken[1], kDisplayFd);
        std::string fd = std::to_string(kDisplayFd);
        std::vector<char*> argv = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), fd.data(),
                                   const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(taken[1]);
        // Xvfb writes the display's number once it takes connections.
        pollfd said{taken[0], POLLIN, 0};
        char number[16] = {};
        if (pid_ > 0 && poll(&said, 1, 10000) == 1 && read(taken[0], number, sizeof number - 1) > 0)
            name_ = ":" + std::to_string(std::atoi(number));
        close(taken[0]);
    }
    ~XServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return name_; }

private:
    static constexpr int kDisplayFd = 3;
    pid_t pid_ = -1;
    std::string name_;
};

// A real window on a private X server, which the test also reaches as another client does (a window
// manager, xdotool).
class SdlWindowOnX : public testing::Test {
protected:
    void SetUp() override {
        if (server.name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", server.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // In the host the browser engine's toolkit ignores the X errors of displays it did not open,
        // as SDL's: SDL goes on asking about a window that is gone until it hears so.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        outside = XOpenDisplay(server.name().c_str());
        ASSERT_TRUE(outside);
    }
    void TearDown() override {
        if (outside) XCloseDisplay(outside);
        unsetenv("DISPLAY");
    }

    // The X window titled `title`.
    Window windowTitled(const std::string& title) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(outside, DefaultRootWindow(outside), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XTextProperty name{};
            if (!XGetWMName(outside, children[i], &name)) continue;
            if (title == std::string(reinterpret_cast<char*>(name.value), name.nitems)) found = children[i];
            XFree(name.value);
        }
        if (children) XFree(children);
        return found;
    }
    // Destroys the window from outside, as `xdotool windowclose` does, or a window manager that crashed
    // with the frame it had put the window in. It first marks the window's state, as window managers do.
    void destroyFromOutside(Window window) {
        Atom state = XInternAtom(outside, "_NET_WM_STATE", False);
        Atom focused = XInternAtom(outside, "_NET_WM_STATE_FOCUSED", False);
        XChangeProperty(outside, window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&focused), 1);
        XDestroyWindow(outside, window);
        XSync(outside, False);
    }
    // Whether letting `window` go ends within a few seconds. One that never ends is left to itself.
    static bool letsGo(std::unique_ptr<sim::SdlWindow> window) {
        std::promise<void> gone;
        auto done = gone.get_future();
        std::thread([window = std::move(window), gone = std::move(gone)]() mutable {
            window.reset();
            gone.set_value();
        }).detach();
        return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }

    XServer server;
    Display* outside = nullptr;
};

// A window the window system destroyed is closed, as by its close button, and let go at once: after
// its events said so (the host's next frame), and before (`quit` typed in between).
TEST_F(SdlWindowOnX, AWindowDestroyedFromOutsideIsClosedAndLetGo) {
    for (bool eventsRead : {true, false}) {
        SCOPED_TRACE(eventsRead ? "events read first" : "let go at once");
        auto opened = sim::SdlWindow::open("destroyed", {375, 667}, 1);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        auto window = std::move(opened).value();
        ASSERT_TRUE(window->pollEvents());
        Window shown = windowTitled("destroyed");
        ASSERT_NE(shown, 0u);
        destroyFromOutside(shown);
        if (eventsRead) {
            bool open = true;
            for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                 open && std::chrono::steady_clock::now() < end;
                 std::this_thread::sleep_for(std::chrono::milliseconds(10)))
                open = window->pollEvents();
            EXPECT_FALSE(open) << "the window still counts as open";
        }
        EXPECT_TRUE(letsGo(std::move(window))) << "letting the window go waits for ever";
    }
}

}  // namespace
