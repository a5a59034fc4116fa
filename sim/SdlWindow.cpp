#include "sim/SdlWindow.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>

#include "sim/WindowFit.h"

namespace sim {

namespace {

// Points of content one notch of the wheel scrolls.
constexpr double kWheelNotch = 40;
// How long a shown window waits for the window manager to tell the frame it put around it.
constexpr Uint32 kFrameWaitMs = 100;

// The editing key a key press stands for, if any (letters and the like arrive as text).
std::optional<EditingKey> editingKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return EditingKey::Backspace;
        case SDLK_DELETE:
            return EditingKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditingKey::Return;
        case SDLK_LEFT:
            return EditingKey::Left;
        case SDLK_RIGHT:
            return EditingKey::Right;
        case SDLK_HOME:
            return EditingKey::Home;
        case SDLK_END:
            return EditingKey::End;
        default:
            return std::nullopt;
    }
}

// Whether the window's picture is gone: it changed size (maximised, restored, dragged larger) or
// the window manager uncovered or showed it again.
bool losesPicture(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL tries every video driver it has, and its Wayland one complains on stderr wherever no
// Wayland session runs. The environment tells which display there is: SDL is pointed at it, and
// without any it is not started. An explicit SDL_VIDEODRIVER is left to SDL.
kit::Result<void> chooseVideoDriver() {
    if (isSet("SDL_VIDEODRIVER")) return {};
    const char* driver = isSet("WAYLAND_DISPLAY") && isSet("XDG_RUNTIME_DIR") ? "wayland"
                         : isSet("DISPLAY")                                   ? "x11"
                                                                              : nullptr;
    if (!driver) return kit::Error("no display");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    return {};
}

// Xlib gives the window manager the title in the C library's character set, which stays ASCII
// until the program picks one: a UTF-8 title then shows as Latin-1 mojibake in the title bar. The
// environment's set is taken when it is UTF-8, else C.UTF-8. Only the character set: numbers keep
// their decimal point.
void useUtf8CharacterSet() {
    if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The window manager's frame around a shown window, which it tells in an event soon after it shows
// the window; nothing when there is no window manager (or it does not tell in time).
std::optional<kit::EdgeInsets> frameOf(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < kFrameWaitMs; SDL_Delay(5)) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return std::nullopt;
        if (top || left || bottom || right)
            return kit::EdgeInsets{double(top), double(left), double(bottom), double(right)};
    }
    return std::nullopt;
}

// Shows the window where `fit` puts it. The window manager's frame around a window is known only
// once it shows: then the window is fitted again with it, made smaller and moved where needed.
WindowFit showFitted(SDL_Window* window, kit::Size points, std::optional<double> scale,
                     const kit::Rect& usable, WindowFit fit) {
    SDL_ShowWindow(window);
    auto frame = frameOf(window);
    if (!frame) return fit;
    fit = WindowFit::choose(points, scale, usable, *frame);
    SDL_SetWindowSize(window, int(fit.frame.width()), int(fit.frame.height()));
    SDL_SetWindowPosition(window, int(fit.frame.x()), int(fit.frame.y()));
    return fit;
}

// The window system's own name of `window`, which its events carry: on X11 only (elsewhere 0).
unsigned long x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// Whether an event of the window system says it destroyed the X window `id`: a window manager that
// crashed took its frames with it, or a tool such as `xdotool windowclose` destroyed it. SDL passes
// the event on and tells nothing of it itself.
bool destroys(const SDL_Event& event, unsigned long id) {
    if (event.type != SDL_SYSWMEVENT || !id || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x11 = event.syswm.msg->msg.x11.event;
    return x11.type == DestroyNotify && x11.xdestroywindow.window == id;
}

// Xlib's handler of lost connections serves every connection of the process: the window's, and the
// browser engine's on the same display. It is the window's while one is shown (one at a time); the
// one it replaced serves when the window has no owner that ends the process.
const DesktopWindow* shownWindow = nullptr;
XIOErrorHandler beforeWindows = nullptr;

int onLostConnection(Display* connection) {
    if (shownWindow && shownWindow->onConnectionLost)
        shownWindow->onConnectionLost(DisplayString(connection));
    return beforeWindows(connection);
}

}  // namespace

kit::Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, kit::Size points,
                                                        std::optional<double> scale) {
    KIT_TRY(chooseVideoDriver());
    useUtf8CharacterSet();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kit::Error(SDL_GetError());
    // The display's area for windows leaves out the panels and docks.
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        kit::Error failure(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    kit::Rect usable{double(area.x), double(area.y), double(area.w), double(area.h)};
    WindowFit fit = WindowFit::choose(points, scale, usable, {});
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), int(fit.frame.x()), int(fit.frame.y()), int(fit.frame.width()),
        int(fit.frame.height()), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The renderer comes before the window shows: for one that draws with OpenGL, SDL makes the
    // window anew, which a shown window would see as a second window, placed by the window manager.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer) fit = showFitted(window, points, scale, usable, fit);
    int width = int(fit.frame.width()), height = int(fit.frame.height());
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, width, height)
                                    : nullptr;
    if (!texture) {
        kit::Error failure(SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    // A window smaller than the screen (a small desktop) still maps clicks to the right pixels.
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_StartTextInput();
    // The window system's own events come too: the only word of a window destroyed from outside.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, texture, fit.scale));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, double scale)
    : window_(window),
      renderer_(renderer),
      texture_(texture),
      x11Window_(x11WindowOf(window)),
      scale_(scale) {
    shownWindow = this;
    if (!beforeWindows) beforeWindows = XSetIOErrorHandler(onLostConnection);
}

SdlWindow::~SdlWindow() {
    shownWindow = nullptr;
    // SDL takes a window down by hiding it first, and waits for the window system to say it is
    // hidden, which it never says of a window it has destroyed: such a window is only let go, and
    // SDL's records of it end with the process.
    if (isDestroyed()) return;
    SDL_StopTextInput();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::present(const unsigned char* pixels, int stride) {
    SDL_UpdateTexture(texture_, nullptr, pixels, stride);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::isDestroyed() {
    SDL_PumpEvents();
    SDL_Event event;
    while (!destroyed_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT) == 1)
        destroyed_ = destroys(event, x11Window_);
    return destroyed_;
}

kit::Point SdlWindow::pointAt(int pixelX, int pixelY) const {
    return {pixelX / scale_, pixelY / scale_};
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one flat switch over the window's events
bool SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_SYSWMEVENT:
                // Destroyed from outside, the window is closed as by its close button.
                if (destroys(event, x11Window_)) {
                    destroyed_ = true;
                    return false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                if (onTouch) onTouch(pointAt(event.button.x, event.button.y), kit::TouchPhase::Began);
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && onTouch)
                    onTouch(pointAt(event.motion.x, event.motion.y), kit::TouchPhase::Moved);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                if (onTouch) onTouch(pointAt(event.button.x, event.button.y), kit::TouchPhase::Ended);
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                float logicalX = 0, logicalY = 0;
                SDL_RenderWindowToLogical(renderer_, x, y, &logicalX, &logicalY);
                // One wheel notch scrolls about three lines of a table. SDL counts a turn to the
                // right and one away from the user (up) as positive: the content goes on to the right,
                // and back up.
                if (onScroll)
                    onScroll(pointAt(static_cast<int>(logicalX), static_cast<int>(logicalY)),
                             event.wheel.x * kWheelNotch, -event.wheel.y * kWheelNotch);
                break;
            }
            case SDL_TEXTINPUT:
                if (onText) onText(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (auto key = editingKeyOf(event.key.keysym.sym); key && onEditingKey) onEditingKey(*key);
                break;
            case SDL_WINDOWEVENT:
                if (losesPicture(event.window) && onExposed) onExposed();
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace sim

extern "C" sim::OpenDesktopWindow quimbrel_sim_window_opener() {
    return [](const std::string& title, kit::Size points,
              std::optional<double> scale) -> kit::Result<std::unique_ptr<sim::DesktopWindow>> {
        return std::unique_ptr<sim::DesktopWindow>(KIT_TRY(sim::SdlWindow::open(title, points, scale)));
    };
}
