#pragma once

#include "kit/base/RunLoop.h"
#include "kit/ui/GestureRecognizer.h"

namespace kit {

// Recognizes a number of quick taps in one place; the action runs once they are all done.
class TapGestureRecognizer : public GestureRecognizer {
public:
    explicit TapGestureRecognizer(std::function<void(TapGestureRecognizer&)> action = {})
        : onTap(std::move(action)) {}
    ~TapGestureRecognizer() override;

    static constexpr double kMaximumMovement = 10;       // points a finger may slide during a tap
    static constexpr double kMaximumTapInterval = 0.35;  // seconds between the taps of a double tap

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    std::function<void(TapGestureRecognizer&)> onTap;

protected:
    void handleBegan(const Touch& touch) override;
    void handleMoved(const Touch& touch) override;
    void handleEnded(const Touch& touch) override;
    void handleCancelled(const Touch& touch) override;
    void reset() override;
    void performAction() override;

private:
    void cancelTimer();

    int tapsRequired_ = 1;
    int taps_ = 0;
    Point start_;
    TimerId waitTimer_ = 0;
};

}  // namespace kit
