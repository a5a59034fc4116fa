#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/gfx/Geometry.h"
#include "kit/ui/View.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sim {

// A desktop window showing the phone screen's pixels. Mouse buttons become touches, the wheel
// scrolling, typed text and the editing keys go to the callbacks. Positions are in screen points.
class SdlWindow {
public:
    // Null (with the reason in `error`) when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> open(const std::string& title, kit::Size points, double scale,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Copies a frame of premultiplied ARGB32 pixels (Cairo's layout) of the window's pixel size.
    void present(const unsigned char* pixels, int stride);
    // Handles the events that arrived since the last call; answers false once the window is closed.
    bool pollEvents();

    std::function<void(kit::Point, kit::TouchPhase)> onTouch;
    std::function<void(kit::Point, double dx, double dy)> onScroll;
    std::function<void(const std::string&)> onText;
    std::function<void()> onBackspace;
    std::function<void()> onReturn;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, double scale);
    kit::Point pointAt(int pixelX, int pixelY) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    double scale_;
    bool mouseDown_ = false;
};

}  // namespace sim
