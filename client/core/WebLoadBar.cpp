/*
 * Drives the load bar: each start shows kStarted until a finish arrives; only the first finish
 * fills it and schedules its removal.
 */
#include "client/core/WebLoadBar.h"

#include "kit/base/RunLoop.h"

namespace qb {

WebLoadBar::WebLoadBar(const kit::Rect& frame, const kit::Color& barColor) : kit::ProgressView(frame) {
    setProgressTintColor(barColor);
    setTrackTintColor(kit::Color::whiteColor());
}

void WebLoadBar::loadStarted() {
    if (!finished_) setProgress(kStarted, true);
}

void WebLoadBar::loadFinished() {
    if (finished_) return;
    finished_ = true;
    setProgress(1.0, true);
    // The bar is held weakly, so if it is freed within kRemoveDelay nothing is removed.
    kit::RunLoop::main().after(kRemoveDelay, [weak = weakAs<WebLoadBar>()] {
        if (auto bar = weak.lock()) bar->removeFromSuperview();
    });
}

}  // namespace qb
