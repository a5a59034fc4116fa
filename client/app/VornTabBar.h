#pragma once

#include <memory>
#include <vector>

#include "client/app/VornTabBarDelegate.h"
#include "client/ui/VornTabBarItem.h"
#include "kit/ui/View.h"

namespace qb {

// The shell's bar: items side by side over a background view. A touched item bounces; the
// delegate decides whether it becomes the selected one.
class VornTabBar : public kit::View {
public:
    static constexpr double kDefaultHeight = 49;
    static constexpr const char* kBounceKey = "vornBounce";

    VornTabBar();
    explicit VornTabBar(const kit::Rect& frame);

    const std::vector<std::shared_ptr<VornTabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<VornTabBarItem>> items);
    std::shared_ptr<VornTabBarItem> selectedItem() const { return selectedItem_.lock(); }
    void setSelectedItem(const std::shared_ptr<VornTabBarItem>& item);

    std::shared_ptr<VornTabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VornTabBarDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::View>& backgroundView() const { return backgroundView_; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    double itemWidth() const { return itemWidth_; }
    void setItemWidth(double width);
    kit::EdgeInsets contentEdgeInsets;

    // Keeps position and width.
    void setHeight(double height);
    // The smallest non-zero item height, or the bar's height when none is smaller.
    double minimumContentHeight() const;

    void layoutSubviews() override;
    // A touch-up on `item`: bounce, ask the delegate, select.
    void tabBarItemWasSelected(VornTabBarItem& item);

private:
    void bounce(VornTabBarItem& item);
    std::optional<std::size_t> indexOf(const VornTabBarItem& item) const;

    std::vector<std::shared_ptr<VornTabBarItem>> items_;
    std::vector<kit::Control::ActionId> itemActions_;  // the bar's action on each item, in order
    std::weak_ptr<VornTabBarItem> selectedItem_;
    std::weak_ptr<VornTabBarDelegate> delegate_;
    std::shared_ptr<kit::View> backgroundView_;
    bool translucent_ = false;
    double itemWidth_ = 0;
};

}  // namespace qb
