/*
 * Runs a load-more footer inside a scroll view. `attach` adds it as a subview and observer, places
 * it at the content's bottom edge and grows the bottom inset by its height. Scroll callbacks move
 * it with the content. When the idle, visible footer reaches the end of content taller than the
 * view, `beginRefreshing` switches the label and spinner and calls the block, and `endRefreshing`
 * returns to idle. Hiding gives back the inset room and showing takes it again.
 */
#include "kit/ui/LoadMoreFooter.h"

namespace kit {

namespace {

constexpr double kIndicatorGap = 8;
constexpr double kAtEndTolerance = 0.5;

// Content that does not fill the view cannot be scrolled to an end of its own.
bool contentFillsView(const ScrollView& scrollView) {
    // Example: a top inset of 64 plus content of 500 gives 564, which is not above a view height
    // of 600, so no automatic start.
    return scrollView.contentInset().top + scrollView.contentSize().height > scrollView.bounds().height();
}

}  // namespace

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::attach(ScrollView& scrollView,
                                                       RefreshingBlock refreshingBlock) {
    auto footer = View::make<LoadMoreFooter>(std::move(refreshingBlock));
    footer->setAutoresizingMask(FlexibleWidth);
    // The footer must be a subview before `keepRoom`, which finds the scroll view through its
    // superview; otherwise the bottom inset would not grow.
    scrollView.addSubview(footer);
    scrollView.addObserver(footer);
    footer->followContent(scrollView);
    footer->keepRoom(true);
    return footer;
}

LoadMoreFooter::LoadMoreFooter(RefreshingBlock refreshingBlock)
    : refreshingBlock_(std::move(refreshingBlock)),
      stateLabel_(View::make<Label>()),
      indicator_(View::make<ActivityIndicator>(ActivityIndicatorStyle::Gray)),
      titles_{{State::Idle, "上拉加载更多"}, {State::Refreshing, "正在加载..."}} {
    stateLabel_->setFont(Font::systemFont(13));
    stateLabel_->setTextColor(Color::rgb255(110, 110, 110));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setText(titles_[state_]);
    indicator_->setHidesWhenStopped(true);
    addSubview(stateLabel_);
    addSubview(indicator_);
}

ScrollView* LoadMoreFooter::scrollView() const {
    return dynamic_cast<ScrollView*>(superview());
}

void LoadMoreFooter::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    // The state changes before the block runs, so a block that calls `beginRefreshing` again does
    // nothing.
    setState(State::Refreshing);
    if (refreshingBlock_) refreshingBlock_();
}

void LoadMoreFooter::endRefreshing() {
    if (state_ != State::Refreshing) return;
    setState(State::Idle);
}

void LoadMoreFooter::setTitle(State state, std::string title) {
    titles_[state] = std::move(title);
    if (state == state_) stateLabel_->setText(titles_[state]);
    setNeedsLayout();
}

void LoadMoreFooter::setState(State state) {
    state_ = state;
    stateLabel_->setText(titles_[state]);
    if (state == State::Refreshing)
        indicator_->startAnimating();
    else
        indicator_->stopAnimating();
    setNeedsLayout();
}

void LoadMoreFooter::setHidden(bool hidden) {
    // Without this check, a repeated `setHidden(true)` would take the 44 points off the bottom
    // inset twice.
    if (hidden == isHidden()) return;
    View::setHidden(hidden);
    keepRoom(!hidden);
}

void LoadMoreFooter::keepRoom(bool keep) {
    auto* scroller = scrollView();
    // Outside a scroll view there is no inset to change, so keeping or giving back room is
    // skipped.
    if (!scroller) return;
    auto inset = scroller->contentInset();
    inset.bottom += keep ? kHeight : -kHeight;
    scroller->setContentInset(inset);
}

void LoadMoreFooter::followContent(const ScrollView& scrollView) {
    setFrame({0, scrollView.contentSize().height, scrollView.bounds().width(), kHeight});
}

void LoadMoreFooter::layoutSubviews() {
    Size size = bounds().size;
    stateLabel_->setFrame({0, 0, size.width, size.height});
    Size text = stateLabel_->sizeThatFits(size);
    Size spinner = indicator_->sizeThatFits(size);
    // The spinner sits left of the centred text with an 8-point gap: width 320, text 100 and
    // spinner 20 put it at x = 110 - 8 - 20 = 82.
    indicator_->setFrame({(size.width - text.width) / 2 - kIndicatorGap - spinner.width,
                          (size.height - spinner.height) / 2, spinner.width, spinner.height});
}

void LoadMoreFooter::scrollViewDidScroll(ScrollView& scrollView) {
    if (state_ != State::Idle || isHidden() || !contentFillsView(scrollView)) return;
    if (scrollView.contentOffset().y >= scrollView.maxContentOffset().y - kAtEndTolerance) beginRefreshing();
}

void LoadMoreFooter::scrollViewDidChangeContentSize(ScrollView& scrollView) {
    followContent(scrollView);
}

}  // namespace kit
