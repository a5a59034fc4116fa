#pragma once

#include "kit/ui/View.h"

namespace kit::test {

// A tap (touch down and up) at a point of `view`'s root, delivered straight to `view`.
inline void tap(View& view, Point pointInRoot) {
    Touch touch;
    touch.locationInWindow = touch.previousLocationInWindow = pointInRoot;
    touch.phase = TouchPhase::Began;
    view.touchesBegan(touch);
    touch.phase = TouchPhase::Ended;
    view.touchesEnded(touch);
}

}  // namespace kit::test
