#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// A pull-to-refresh header above a scroll view's content, shown in picture frames. Idle, it shows
// the idle frame matching how far the content is pulled; pulled past its height it plays the
// pulling frames; let go there, it plays the refreshing frames, stays in view (the top inset grows
// by its height) and calls the refreshing block until endRefreshing.
class RefreshHeader : public View, public ScrollViewObserver {
public:
    enum class State { Idle, Pulling, Refreshing };
    using RefreshingBlock = std::function<void()>;

    static constexpr double kHeight = 60;
    // Seconds per frame while frames play, unless a duration is given.
    static constexpr double kFrameSeconds = 0.1;

    // Puts a header over `scrollView`'s content; the scroll view owns it.
    static std::shared_ptr<RefreshHeader> attach(ScrollView& scrollView, RefreshingBlock refreshingBlock);

    // The frames of a state; duration 0: kFrameSeconds each.
    void setImages(State state, std::vector<Image> frames, double duration = 0);

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    // As if the content had been pulled and let go.
    void beginRefreshing();
    // Gives the room back and returns to idle; nothing while not refreshing.
    void endRefreshing();

    const std::shared_ptr<ImageView>& gifView() const { return gifView_; }

    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewWillEndDragging(ScrollView& scrollView) override;

    explicit RefreshHeader(RefreshingBlock refreshingBlock);

private:
    struct Frames {
        std::vector<Image> images;
        double duration = 0;
    };

    ScrollView* scrollView() const;
    // How far the content is pulled below its top, in headers (0 at rest).
    double pulledFraction(const ScrollView& scrollView) const;
    void setState(State state);
    void play(State state);
    void showIdleFrame(double fraction);

    RefreshingBlock refreshingBlock_;
    std::shared_ptr<ImageView> gifView_;
    std::map<State, Frames> frames_;
    State state_ = State::Idle;
};

}  // namespace kit
