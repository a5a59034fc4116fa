#pragma once

#include <memory>

#include "kit/services/CaptureSession.h"
#include "kit/ui/View.h"

namespace kit {

// What the camera films, live: the session's frame drawn over the view's bounds, black while the
// session does not film. Layers are the drawing side of views here, so the preview layer is a view.
class CapturePreviewView : public View {
public:
    enum class VideoGravity { Resize, ResizeAspect, ResizeAspectFill };

    explicit CapturePreviewView(std::weak_ptr<CaptureSession> session);

    std::shared_ptr<CaptureSession> session() const { return session_.lock(); }
    VideoGravity videoGravity() const { return videoGravity_; }
    void setVideoGravity(VideoGravity gravity) { videoGravity_ = gravity; }

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    std::weak_ptr<CaptureSession> session_;
    VideoGravity videoGravity_ = VideoGravity::ResizeAspect;
};

}  // namespace kit
