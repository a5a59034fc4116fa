/*
 * Sits above a scroll view's content as one of its subviews and observers, and turns scroll events
 * into the Idle, Pulling and Refreshing states. While the finger drags, scrollViewDidScroll picks
 * the state and steps the idle frames by how far the content is pulled. scrollViewWillEndDragging
 * starts the refresh. beginRefreshing grows the top inset by kHeight and endRefreshing shrinks it
 * again.
 */
#include "kit/ui/RefreshHeader.h"

#include <algorithm>

namespace kit {

std::shared_ptr<RefreshHeader> RefreshHeader::attach(ScrollView& scrollView,
                                                     RefreshingBlock refreshingBlock) {
    auto header = View::make<RefreshHeader>(std::move(refreshingBlock));
    // At y = -kHeight the header lies just above the content's top, so it shows only while the
    // content is pulled down.
    header->setFrame({0, -kHeight, scrollView.bounds().width(), kHeight});
    header->setAutoresizingMask(FlexibleWidth);
    scrollView.addSubview(header);
    scrollView.addObserver(header);
    return header;
}

RefreshHeader::RefreshHeader(RefreshingBlock refreshingBlock)
    : refreshingBlock_(std::move(refreshingBlock)), gifView_(View::make<ImageView>()) {
    gifView_->setContentMode(ContentMode::ScaleAspectFit);
    gifView_->setAutoresizingMask(FlexibleWidth);
    addSubview(gifView_);
}

void RefreshHeader::setImages(State state, std::vector<Image> frames, double duration) {
    if (frames.empty()) return;
    // For example, 10 frames given no duration play in 1 second.
    double seconds = duration > 0 ? duration : kFrameSeconds * double(frames.size());
    frames_[state] = {std::move(frames), seconds};
    gifView_->setFrame({0, 0, bounds().width(), kHeight});
    // A state that is already showing picks up its new frames at once.
    if (state == state_) state_ == State::Idle ? showIdleFrame(0) : play(state_);
}

ScrollView* RefreshHeader::scrollView() const {
    return dynamic_cast<ScrollView*>(superview());
}

double RefreshHeader::pulledFraction(const ScrollView& scrollView) const {
    // With no top inset, an offset of -30 gives 0.5 and an offset of -60 gives 1; content pushed
    // up gives 0.
    double pulled = -(scrollView.contentOffset().y + scrollView.contentInset().top);
    return std::max(0.0, pulled / kHeight);
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scrollView) {
    if (state_ == State::Refreshing) return;
    double fraction = pulledFraction(scrollView);
    // The state follows the pull only while the finger drags; after release it stays until
    // willEndDragging decides.
    if (scrollView.isDragging()) setState(fraction >= 1 ? State::Pulling : State::Idle);
    if (state_ == State::Idle) showIdleFrame(fraction);
}

void RefreshHeader::scrollViewWillEndDragging(ScrollView& scrollView) {
    if (state_ == State::Pulling && pulledFraction(scrollView) >= 1) beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    setState(State::Refreshing);
    if (auto* scroller = scrollView()) {
        auto inset = scroller->contentInset();
        inset.top += kHeight;
        scroller->setContentInset(inset);
        // Content not held by a finger is animated down so the header shows in the grown inset.
        if (!scroller->isDragging()) scroller->setContentOffset(scroller->minContentOffset(), true);
    }
    if (refreshingBlock_) refreshingBlock_();
}

void RefreshHeader::endRefreshing() {
    if (state_ != State::Refreshing) return;
    setState(State::Idle);
    auto* scroller = scrollView();
    if (!scroller) return;
    auto inset = scroller->contentInset();
    inset.top -= kHeight;
    scroller->setContentInset(inset);
    Point offset = scroller->contentOffset();
    // Only an offset above the new top is moved back; content scrolled further down stays where it
    // is.
    if (offset.y < scroller->minContentOffset().y)
        scroller->setContentOffset({offset.x, scroller->minContentOffset().y}, true);
}

void RefreshHeader::setState(State state) {
    if (state == state_) return;
    state_ = state;
    if (state == State::Idle)
        gifView_->stopAnimating();
    else
        play(state);
}

void RefreshHeader::play(State state) {
    auto found = frames_.find(state);
    // Without frames for the state, the image view keeps what it was showing.
    if (found == frames_.end()) return;
    gifView_->stopAnimating();
    gifView_->setAnimationImages(found->second.images);
    gifView_->setAnimationDuration(found->second.duration);
    gifView_->startAnimating();
}

void RefreshHeader::showIdleFrame(double fraction) {
    auto found = frames_.find(State::Idle);
    if (found == frames_.end()) return;
    const auto& images = found->second.images;
    // setImages never stores an empty list, so size() - 1 cannot wrap. With 10 images, a fraction
    // of 0.55 shows image 5 and 1.2 is held at image 9.
    auto index = std::min(images.size() - 1, std::size_t(fraction * double(images.size())));
    gifView_->setImage(images[index]);
}

}  // namespace kit
