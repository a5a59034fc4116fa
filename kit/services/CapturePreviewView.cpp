/*
 * Draws the shared camera picture over the view's bounds, scaled by the chosen gravity, but only
 * while its session still exists and films; otherwise only the black background shows.
 */
#include "kit/services/CapturePreviewView.h"

#include "kit/gfx/Canvas.h"

namespace kit {

namespace {

ContentMode contentModeOf(CapturePreviewView::VideoGravity gravity) {
    switch (gravity) {
        case CapturePreviewView::VideoGravity::Resize:
            return ContentMode::ScaleToFill;
        case CapturePreviewView::VideoGravity::ResizeAspectFill:
            return ContentMode::ScaleAspectFill;
        case CapturePreviewView::VideoGravity::ResizeAspect:
            break;
    }
    // ResizeAspect fits the whole frame inside the bounds and keeps its aspect.
    return ContentMode::ScaleAspectFit;
}

}  // namespace

CapturePreviewView::CapturePreviewView(std::weak_ptr<CaptureSession> session) : session_(std::move(session)) {
    setBackgroundColor(Color::black());
    setClipsToBounds(true);
}

void CapturePreviewView::drawRect(Canvas& canvas, const Rect& rect) {
    // The base drawing comes first, so the frame is painted over it.
    View::drawRect(canvas, rect);
    auto running = session();
    auto frame = CaptureSession::picture();
    if (running && running->isFilming() && frame)
        canvas.drawImage(*frame, bounds(), contentModeOf(videoGravity_));
}

}  // namespace kit
