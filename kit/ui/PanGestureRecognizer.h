#pragma once

#include <deque>

#include "kit/ui/GestureRecognizer.h"

namespace kit {

// Recognizes a finger dragged more than a few points; the action runs as it begins, at every move
// and when it ends or is cancelled.
class PanGestureRecognizer : public GestureRecognizer {
public:
    explicit PanGestureRecognizer(std::function<void(PanGestureRecognizer&)> action = {})
        : onPan(std::move(action)) {}

    static constexpr double kMinimumMovement = 10;

    // How far the finger moved since the gesture started (or since setTranslation), in `view`'s
    // coordinates (a null view: the window's).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second over the last tenth of a second of moves.
    Point velocityInView(const View* view) const;
    std::function<void(PanGestureRecognizer&)> onPan;

protected:
    void handleBegan(const Touch& touch) override;
    void handleMoved(const Touch& touch) override;
    void handleEnded(const Touch& touch) override;
    void handleCancelled(const Touch& touch) override;
    void reset() override;
    void performAction() override;

private:
    struct Sample {
        Point location;
        double time;
    };
    void addSample(const Touch& touch);

    Point start_;    // in the window
    Point current_;  // in the window
    std::deque<Sample> samples_;
};

}  // namespace kit
