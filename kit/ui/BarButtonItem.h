#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace kit {

// A button of a navigation bar: a title, an image or a view of the page's own. The bar makes the
// button for a title or an image; a custom view is shown as it is and handles its own touches.
class BarButtonItem {
public:
    using Action = std::function<void(BarButtonItem&)>;

    explicit BarButtonItem(std::string title, Action action = {});
    explicit BarButtonItem(Image image, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const Image& image() const { return image_; }
    void setImage(Image image);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Null: the bar's tint colour.
    std::optional<Color> tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Runs when the item's button is tapped.
    Action action;
    // Runs the action, as a tap on the item does.
    void trigger();

    // Set by the bar that shows the item: its look changed.
    std::function<void()> onChange;

private:
    void changed();

    std::string title_;
    Image image_;
    std::shared_ptr<View> customView_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    int tag_ = 0;
};

}  // namespace kit
