/*
 * Builds the shared navigation-bar pieces: a back button wired to a caller's action, a bar item
 * wrapping it, and a centred white title label.
 */
#include "client/core/PageBar.h"

#include "client/ui/Adaptation.h"
#include "client/ui/PackageImage.h"
#include "client/ui/WxHxD.h"

namespace qb {

std::shared_ptr<kit::Button> makeBackButton(kit::Rect frame, std::function<void()> action) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setImage(packageImage("back"));
    button->setAccessibilityLabel("返回");
    button->addTarget(kit::ControlEvent::TouchUpInside,
                      [action = std::move(action)](kit::Control&) { action(); });
    return button;
}

std::shared_ptr<kit::BarButtonItem> makeBackItem(std::function<void()> action) {
    auto button = makeBackButton({0, 0, kBackButtonSide, kBackButtonSide}, std::move(action));
    button->setImageEdgeInsets({0, -20, 0, 0});
    button->setExclusiveTouch(true);
    return std::make_shared<kit::BarButtonItem>(button);
}

std::shared_ptr<kit::Label> makeTitleLabel(const std::string& title, kit::Rect frame, const kit::Font& font) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setTextColor(kit::Color::whiteColor());
    label->setFont(font);
    label->setText(title);
    return label;
}

std::shared_ptr<kit::Label> makeTitleLabel(const std::string& title) {
    double width = WxHxD::screenWidth();
    // The width leaves the inset on both sides: on a 375-point screen the label starts at 100 and
    // is 175 wide.
    return makeTitleLabel(title, {kPageTitleInset, 0, width - 2 * kPageTitleInset, kPageBarHeight},
                          fontWithSizeAdaptation(18));
}

}  // namespace qb
