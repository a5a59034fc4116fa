#pragma once

#include <memory>
#include <optional>

#include "kit/ui/StatusBar.h"

namespace kit {

class View;
class Window;

// What a window asks of its root view controller. The controller side implements it, so that the
// window needs no controller types.
class WindowRoot {
public:
    virtual ~WindowRoot() = default;
    // The view the window shows, sized to the window.
    virtual std::shared_ptr<View> rootView() = 0;
    // The object became the root of `window`, or stopped being one (null).
    virtual void rootWindowDidChange(Window*) {}
    // The look of the status bar while the root's window is key.
    virtual StatusBarStyle preferredStatusBarStyle() const = 0;
    // The orientations (InterfaceOrientationMask) the root can be shown in; nothing when it does
    // not answer.
    virtual std::optional<unsigned> supportedInterfaceOrientations() const = 0;
};

}  // namespace kit
