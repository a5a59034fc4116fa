#include "sim/SdlWindow.h"

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <future>
#include <langinfo.h>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/sim/TestXDisplay.h"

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

// A real window on a private X server, which the test also reaches as another client does.
class SdlWindowOnX : public testing::Test {
protected:
    void SetUp() override {
        if (display.name().empty()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        qbtest::TestXDisplay::ignoreErrors();
    }
    void TearDown() override { unsetenv("DISPLAY"); }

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

    qbtest::TestXDisplay display;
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
        auto shown = display.windowTitled("destroyed");
        ASSERT_NE(shown, 0u);
        display.destroyFromOutside(shown);
        if (eventsRead) {
            bool open = true;
            for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                 open && std::chrono::steady_clock::now() < end;
                 std::this_thread::sleep_for(std::chrono::milliseconds(10)))
                open = window->pollEvents();
            if (open) {
                // Taken down as a window still there, it would wait for ever here, or break SDL for
                // the next window of the process on the thread that lets it go: it is left to itself.
                (void)window.release();
                FAIL() << "the window still counts as open";
            }
        }
        EXPECT_TRUE(letsGo(std::move(window))) << "letting the window go waits for ever";
    }
}

}  // namespace
