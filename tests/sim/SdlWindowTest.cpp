#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "sim/SdlWindow.h"

namespace {

// The window on SDL's invisible driver: events pushed into SDL come out as points and text.
class SdlWindowInput : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = sim::SdlWindow::open("test", {375, 667}, 2, error);
        if (!window) GTEST_SKIP() << "no SDL video: " << error;
        window->onTouch = [this](kit::Point p, kit::TouchPhase phase) { touches.push_back({p, phase}); };
        window->onText = [this](const std::string& text) { typed += text; };
        window->onBackspace = [this] { typed += "<bs>"; };
        window->onReturn = [this] { typed += "<ret>"; };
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
    std::string typed;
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

TEST_F(SdlWindowInput, TextAndEditingKeysGoToTheirCallbacks) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "好a");
    SDL_PushEvent(&text);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    pushKey(SDLK_a);  // letters arrive as text, not as keys
    ASSERT_TRUE(window->pollEvents());
    EXPECT_EQ(typed, "好a<bs><ret>");
}

TEST_F(SdlWindowInput, QuitClosesTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pollEvents());
}

}  // namespace
