#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/AttributedString.h"
#include "kit/ui/Control.h"
#include "kit/ui/ImageView.h"

namespace qb {

// One button of the tab bar (also the home page's message and order entries): a picture over a
// title per state and an optional badge dot. The picture sits in an image view of its own so that
// the bounce can scale it without redrawing the item.
class VornTabBarItem : public kit::Control {
public:
    static constexpr double kBadgeSize = 10;

    VornTabBarItem();
    explicit VornTabBarItem(const kit::Rect& frame);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // A missing selected set falls back to the unselected one.
    const std::optional<kit::TextAttributes>& selectedTitleAttributes() const {
        return selectedTitleAttributes_;
    }
    void setSelectedTitleAttributes(std::optional<kit::TextAttributes> attributes);
    const kit::TextAttributes& unselectedTitleAttributes() const { return unselectedTitleAttributes_; }
    void setUnselectedTitleAttributes(kit::TextAttributes attributes);

    // Sets each picture only when given (not null).
    void setFinishedSelectedImage(const kit::Image& selected, const kit::Image& unselected);
    const kit::Image& finishedSelectedImage() const { return selectedImage_; }
    const kit::Image& finishedUnselectedImage() const { return unselectedImage_; }

    const std::shared_ptr<kit::ImageView>& imageview() const { return imageview_; }

    kit::Point imagePositionAdjustment;
    kit::Point titlePositionAdjustment;
    kit::Point badgePositionAdjustment;
    // 0: the bar's height.
    double itemHeight = 0;

    // Any non-empty text shows the dot; the dot carries no text.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value);
    bool showsBadge() const { return badgeValue_ && !badgeValue_->empty(); }
    std::optional<kit::Color> badgeBackgroundColor = kit::Color::red();
    kit::Image badgeBackgroundImage;
    kit::Color badgeTextColor = kit::Color::whiteColor();
    kit::Font badgeTextFont = kit::Font::systemFont(12);

    // Where the picture, the title and the dot go in the current state.
    struct Layout {
        kit::Rect image;
        std::optional<kit::Rect> title;
        kit::Rect badge;
    };
    Layout currentLayout() const;
    const kit::Image& currentImage() const;
    kit::TextAttributes currentTitleAttributes() const;

    void layoutSubviews() override;
    void drawRect(kit::Canvas& canvas, const kit::Rect& rect) override;
    std::string accessibleText() const override { return title_; }

protected:
    void stateDidChange() override;

private:
    std::string title_;
    std::optional<kit::TextAttributes> selectedTitleAttributes_;
    kit::TextAttributes unselectedTitleAttributes_;
    kit::Image selectedImage_;
    kit::Image unselectedImage_;
    std::shared_ptr<kit::ImageView> imageview_;
    std::optional<std::string> badgeValue_;
};

}  // namespace qb
