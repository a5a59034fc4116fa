#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sim/DesktopWindow.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sim {

// The desktop window on SDL. It lives in a library of its own (kDesktopWindowLibrary), loaded only
// when a window is asked for.
class SdlWindow final : public DesktopWindow {
public:
    // On the first display, where a centred window opens (DesktopWindow::open). Fails, saying why,
    // when there is no display to open a window on.
    static kit::Result<std::unique_ptr<SdlWindow>> open(const std::string& title, kit::Size points,
                                                        std::optional<double> scale);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    double scale() const override { return scale_; }
    void present(const unsigned char* pixels, int stride) override;
    bool pollEvents() override;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, double scale);
    kit::Point pointAt(int pixelX, int pixelY) const;
    // Whether the window system destroyed the window, by what it has told so far.
    bool isDestroyed();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    unsigned long x11Window_;  // the X window's id, or 0 on another window system
    double scale_;
    bool mouseDown_ = false;
    bool destroyed_ = false;
};

}  // namespace sim
