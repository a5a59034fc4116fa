#pragma once

#include <memory>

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
};

}  // namespace kit
