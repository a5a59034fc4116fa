#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/gfx/AttributedString.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/View.h"

namespace kit {

// The title's text attributes; the title falls back to the bold system font of 17 in black for
// what they leave unset.
struct TitleTextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Shadow> shadow;
    bool operator==(const TitleTextAttributes&) const = default;
};

// The look every bar made from now on starts with (set once, for the whole app); what is unset
// keeps the bar's own default.
struct NavigationBarAppearance {
    std::optional<Color> barTintColor;
    std::optional<Color> tintColor;
    std::optional<TitleTextAttributes> titleTextAttributes;
};

// The bar at the top of a navigation stack: 64 points high, the top 20 under the status bar and
// the items in the 44 below. It shows the top page's item: its left items or else a back button
// (when there is a page below), its title or title view in the middle, its right items.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 64;
    static constexpr double kStatusBarHeight = 20;
    static constexpr double kMargin = 16;
    static constexpr double kSpacing = 8;
    static constexpr double kMinimumButtonSide = 44;  // the touch area of a bar button, at least
    static constexpr const char* kDefaultBackTitle = "返回";

    NavigationBar();
    ~NavigationBar() override;

    static NavigationBarAppearance& appearance();

    std::optional<Color> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = color; }
    // Drawn over the whole bar in place of the bar colour.
    const Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(Image image) { backgroundImage_ = std::move(image); }
    // The colour of bar button titles and the back button.
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color);
    const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TitleTextAttributes& attributes);
    // A translucent bar lets the page's view run under it.
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // The item of the page on top and of the page below it (none for the root page).
    void setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back);
    const std::shared_ptr<NavigationItem>& topItem() const { return top_; }
    const std::shared_ptr<NavigationItem>& backItem() const { return back_; }
    // The back button was tapped.
    std::function<void()> onBack;

    // What the bar shows now.
    const std::shared_ptr<Button>& backButton() const { return backButton_; }
    const std::vector<std::shared_ptr<View>>& leftViews() const { return leftViews_; }
    const std::vector<std::shared_ptr<View>>& rightViews() const { return rightViews_; }
    // The item's title view, or the bar's title label.
    std::shared_ptr<View> titleView() const;
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    Color fillColor() const override;

private:
    void rebuild();
    void setTitleText(std::string title);
    void unsubscribe();
    std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item);
    std::shared_ptr<Button> makeButton(const std::string& title, const Image& image, const Color& color);
    std::string backTitle() const;
    double placeRow(std::vector<std::shared_ptr<View>>& views, double x, int direction);

    std::optional<Color> barTintColor_;
    Image backgroundImage_;
    Color tintColor_ = Color::rgb255(0, 122, 255);
    TitleTextAttributes titleAttributes_;
    bool translucent_ = true;
    std::shared_ptr<NavigationItem> top_;
    std::shared_ptr<NavigationItem> back_;
    std::vector<std::shared_ptr<BarButtonItem>> subscribed_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::shared_ptr<View> customTitleView_;
    std::shared_ptr<Label> titleLabel_;
};

}  // namespace kit
