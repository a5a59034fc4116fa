#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// An automatic load-more footer under a scroll view's content. It keeps room for itself below the
// content (the bottom inset grows by its height) and follows the content as it grows. When the
// content, taller than the view, is scrolled to its end, it starts refreshing: the indicator
// spins, the text changes and the refreshing block is called once, until endRefreshing.
// Hidden, it gives its room back and never starts.
class LoadMoreFooter : public View, public ScrollViewObserver {
public:
    enum class State { Idle, Refreshing };
    using RefreshingBlock = std::function<void()>;

    static constexpr double kHeight = 44;

    // Puts a footer under `scrollView`'s content; the scroll view owns it.
    static std::shared_ptr<LoadMoreFooter> attach(ScrollView& scrollView, RefreshingBlock refreshingBlock);

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    // As if the content had reached its end; nothing while refreshing.
    void beginRefreshing();
    // Back to idle; nothing while not refreshing.
    void endRefreshing();

    void setTitle(State state, std::string title);
    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<ActivityIndicator>& indicator() const { return indicator_; }

    void setHidden(bool hidden) override;
    void layoutSubviews() override;

    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidChangeContentSize(ScrollView& scrollView) override;

    explicit LoadMoreFooter(RefreshingBlock refreshingBlock);

private:
    ScrollView* scrollView() const;
    void followContent(const ScrollView& scrollView);
    void keepRoom(bool keep);
    void setState(State state);

    RefreshingBlock refreshingBlock_;
    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<ActivityIndicator> indicator_;
    std::map<State, std::string> titles_;
    State state_ = State::Idle;
};

}  // namespace kit
