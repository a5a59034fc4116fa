#pragma once

#include <cmath>
#include <memory>

#include "client/toolbox/LemonRotateViewStoreValue.h"
#include "kit/ui/ImageView.h"

namespace qb {

// A loading indicator: a turning lemon that drops into place and fades in on show, and drops on
// and fades out on hide. Give it its frame, then call buildView once.
class LemonRotateView : public kit::View {
public:
    static constexpr double kDrop = 10;
    static constexpr double kMoveDuration = 0.5;
    // 2250 whole turns over 6000 s: a steady 135 degrees a second.
    static constexpr double kTurnDuration = 6000;
    static constexpr float kTurnAngle = float(4500 * M_PI);

    using kit::View::View;

    // The picture and its three places; the picture waits above its rest, transparent.
    void buildView();
    // Starts another turning animation and moves the picture in. Nothing before buildView.
    void show();
    // Moves the picture out; once there it goes back above its rest. The turning goes on.
    void hide();

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const LemonRotateViewStoreValue& storeValue() const { return storeValue_; }

private:
    std::shared_ptr<kit::ImageView> imageView_;
    LemonRotateViewStoreValue storeValue_;
};

}  // namespace qb
