#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/View.h"

namespace kit {

// What a page shows in the navigation bar while it is on top: its title (or a title view) and
// its bar buttons. Changes show at once in the bar.
class NavigationItem {
public:
    explicit NavigationItem(std::string title = {}) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // A view in the title's place; it wins over the title.
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    using Items = std::vector<std::shared_ptr<BarButtonItem>>;
    // Left items replace the back button; the first left item is the outermost.
    const Items& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(Items items);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return left_.empty() ? nullptr : left_.front();
    }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    // The first right item is the one at the right edge.
    const Items& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(Items items);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const {
        return right_.empty() ? nullptr : right_.front();
    }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);
    // What the back button shows on the page pushed above this one (only its title is used).
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);

    // Set by the bar that shows the item.
    std::function<void()> onChange;

private:
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    Items left_;
    Items right_;
    bool hidesBackButton_ = false;
    std::shared_ptr<BarButtonItem> backItem_;
};

}  // namespace kit
