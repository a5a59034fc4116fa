/*
 * Shows every HUD and toast through a ShowHUD wrapper. Each static entry goes through present,
 * which puts a kit HUD over the host view, sets corner radius 4 and margin 10, runs the entry's
 * own setUp block, then the caller's config block, and shows it; the properties reach the kit HUD
 * only inside show. Toast and text-only entries pass through asMessage so taps reach the page
 * beneath, and timed entries hide after their duration. The lemon entries build their own custom
 * view from LoadingRotateView and a label.
 */
#include "client/core/ShowHUD.h"

#include "client/core/LoadingRotateView.h"
#include "client/core/RegistryNames.h"
#include "client/core/WeakDictionary.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"

namespace qb {

namespace {

constexpr double kToastWidth = 200;

kit::Color lemonPanelColor() {
    return kit::Color::rgb255(0x9c, 0xdf, 0xde, 0.96);
}
kit::Color lemonLabelColor() {
    return kit::Color::rgb255(0x4a, 0x80, 0x7f);
}

// A label of the given width, as many lines as the text needs, centred, sized to fit its text.
std::shared_ptr<kit::Label> wrappedLabel(const std::string& text, const kit::Font& font,
                                         const kit::Color& color) {
    auto label = std::make_shared<kit::Label>(kit::Rect(0, 0, kToastWidth, 0));
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setText(text);
    label->sizeToFit();
    return label;
}

std::shared_ptr<kit::Label> toastLabel(const std::string& text, const kit::Font& font,
                                       const kit::Color& color) {
    return wrappedLabel(text, font, color);
}

std::shared_ptr<kit::Label> lemonLabel(const std::string& text) {
    return wrappedLabel(text, kit::Font::systemFont(16), lemonLabelColor());
}

enum class PanelSize { Large, Small };

// The loading panel: the turning picture over the label; the small one says "Loading...".
std::shared_ptr<kit::View> lemonPanel(const std::string& text, PanelSize size) {
    bool small = size == PanelSize::Small;
    // The small panel is 110 by 100; the large one starts 200 by 120 and grows by its label's
    // height below.
    auto panel = std::make_shared<kit::View>(small ? kit::Rect(0, 0, 110, 100) : kit::Rect(0, 0, 200, 120));
    auto spinner = std::make_shared<LoadingRotateView>();
    spinner->setCenter(panel->bounds().center());
    // Centred in the panel, then lifted 15 points on the small panel or 6 on the large one.
    spinner->setFrame(spinner->frame().offsetBy(0, small ? -15 : -6));
    panel->addSubview(spinner);

    // The small panel ignores the text; the large one draws it, empty when called with none.
    auto label = lemonLabel(small ? "Loading..." : text);
    label->setCenter(panel->bounds().center());
    auto frame = label->frame();
    // The label's top is the spinner's height plus 23 or 35, counted from the panel's top rather
    // than from the spinner's frame; its x stays from the centring above.
    frame.origin.y = spinner->frame().height() + (small ? 23 : 35);
    label->setFrame(frame);
    panel->addSubview(label);
    // Only the large panel grows, since only its text varies; a 40-point-high label, for example,
    // makes it 200 by 160.
    if (!small) {
        auto panelFrame = panel->frame();
        panelFrame.size.height += label->frame().height();
        panel->setFrame(panelFrame);
    }
    return panel;
}

// A message (a toast, a text) is information, not a wall: taps reach the page under it while it
// shows. A loading HUD takes them: its page waits for the answer.
std::shared_ptr<ShowHUD> asMessage(std::shared_ptr<ShowHUD> showHud) {
    // The kit HUD's view stops taking touches, so taps fall through to the page under it; a null
    // result passes through unchanged.
    if (showHud) showHud->hud()->setUserInteractionEnabled(false);
    return showHud;
}

}  // namespace

ShowHUD::ShowHUD(std::shared_ptr<kit::Hud> hud) : hud_(std::move(hud)) {}

ShowHUD::ViewPtr ShowHUD::shellHostView() {
    // Null when nothing is registered under kTabShellName or it has been released; entries given
    // this view then show nothing.
    auto shell = WeakDictionary::objectForKey<kit::ViewController>(kTabShellName);
    if (!shell) return nullptr;
    // Follows the presented chain to its end, so a modal page two levels up hosts the HUD rather
    // than the shell it covers.
    kit::ViewController* top = shell.get();
    while (auto* presented = top->presentedViewController()) top = presented;
    return top->view();
}

std::shared_ptr<ShowHUD> ShowHUD::initWithView(const ViewPtr& view) {
    if (!view) return nullptr;
    auto hud = std::make_shared<kit::Hud>(*view);
    view->addSubview(hud);
    hud->setAnimationType(kit::HudAnimation::Fade);
    hud->setRemoveFromSuperViewOnHide(true);
    auto showHud = std::make_shared<ShowHUD>(hud);
    // Set only once the ShowHUD exists, since the delegate is the wrapper itself.
    hud->setDelegate(showHud);
    return showHud;
}

void ShowHUD::setAnimationStyle(int style) {
    animationStyle_ = style;
    static const kit::HudAnimation kAnimationKinds[] = {kit::HudAnimation::Fade, kit::HudAnimation::ZoomOut,
                                                        kit::HudAnimation::ZoomIn};
    // The style is stored whatever its value, but only 0 to 2 change the HUD; a 5 is kept while
    // the HUD keeps its previous animation.
    if (style >= 0 && style <= 2) hud_->setAnimationType(kAnimationKinds[style]);
}

void ShowHUD::show(bool animated) {
    // Empty text counts as none: no label is set and showTextOnly cannot switch to text mode, so
    // "" with showTextOnly keeps the spinner.
    bool hasText = text && !text->empty();
    if (hasText) hud_->setLabelText(*text);
    if (textFont) hud_->setLabelFont(*textFont);
    if (showTextOnly && hasText) hud_->setMode(kit::HudMode::Text);
    if (backgroundColor) hud_->setColor(*backgroundColor);
    if (labelColor) hud_->setLabelColor(*labelColor);
    // Zero means keep the kit's default, so a corner radius or opacity of exactly 0 is never
    // applied.
    if (cornerRadius != 0) hud_->setCornerRadius(cornerRadius);
    if (opacity != 0) hud_->setOpacity(opacity);
    // Applied after text mode, so a custom view wins over showTextOnly.
    if (customView) {
        hud_->setMode(kit::HudMode::CustomView);
        hud_->setCustomView(customView);
    }
    if (margin > 0) hud_->setMargin(margin);
    hud_->show(animated);
}

void ShowHUD::hide() {
    hud_->hide(true);
}

void ShowHUD::hide(bool animated, double afterDelay) {
    // A delay of 0 or less hides at once instead of scheduling the hide.
    if (afterDelay <= 0) return hud_->hide(animated);
    hud_->hide(animated, afterDelay);
}

void ShowHUD::hudWasHidden(kit::Hud& hud) {
    hud.removeFromSuperview();
}

std::shared_ptr<ShowHUD> ShowHUD::present(const ViewPtr& view, const std::function<void(ShowHUD&)>& setUp,
                                          const HUDConfigBlock& configParameter) {
    auto showHud = initWithView(view);
    if (!showHud) return nullptr;
    // Defaults first, then the entry's block, then the caller's: the config block can override
    // both, for example the corner radius or even a toast's custom view.
    showHud->cornerRadius = 4;
    showHud->margin = 10;
    if (setUp) setUp(*showHud);
    if (configParameter) configParameter(*showHud);
    showHud->show(true);
    return showHud;
}

std::shared_ptr<ShowHUD> ShowHUD::showText(const std::optional<std::string>& text,
                                           const HUDConfigBlock& configParameter, const ViewPtr& inView) {
    // The reference capture is used only while present runs; absent text becomes "", which show
    // treats as no label.
    return present(
        inView, [&](ShowHUD& hud) { hud.text = text.value_or(""); }, configParameter);
}

void ShowHUD::showText(const std::optional<std::string>& text, const HUDConfigBlock& configParameter,
                       double duration, const ViewPtr& inView) {
    // The hide is scheduled only when a HUD was shown; a duration of 0 or less hides it at once.
    if (auto hud = showText(text, configParameter, inView)) hud->hide(true, duration);
}

void ShowHUD::showOnlyCustomInfoWithString(const std::string& text, const HUDConfigBlock& configParameter,
                                           double duration, const ViewPtr& inView) {
    auto hud = asMessage(present(
        inView,
        [&](ShowHUD& h) {
            // System font 17 in white; the other overload uses font 18 and the caller's colour.
            h.customView = toastLabel(text, kit::Font::systemFont(17), kit::Color::whiteColor());
        },
        configParameter));
    if (hud) hud->hide(true, duration);
}

void ShowHUD::showOnlyCustomInfoWithString(const std::string& text, const kit::Color& textColor,
                                           const HUDConfigBlock& configParameter, double duration,
                                           const ViewPtr& inView) {
    auto hud = asMessage(present(
        inView, [&](ShowHUD& h) { h.customView = toastLabel(text, kit::Font::systemFont(18), textColor); },
        configParameter));
    if (hud) hud->hide(true, duration);
}

std::shared_ptr<ShowHUD> ShowHUD::showTextOnlyConfigParameterInView(const std::string& text,
                                                                    const HUDConfigBlock& configParameter,
                                                                    const ViewPtr& inView) {
    return asMessage(present(
        inView,
        [&](ShowHUD& hud) {
            hud.text = text;
            // Text mode takes effect only for a non-empty text; otherwise show leaves the spinner.
            hud.showTextOnly = true;
        },
        configParameter));
}

void ShowHUD::showTextOnlyConfigParameterDurationInView(const std::string& text,
                                                        const HUDConfigBlock& configParameter,
                                                        double duration, const ViewPtr& inView) {
    if (auto hud = showTextOnlyConfigParameterInView(text, configParameter, inView))
        hud->hide(true, duration);
}

std::shared_ptr<ShowHUD> ShowHUD::showCustomView(const CustomViewBlock& customView,
                                                 const HUDConfigBlock& configParameter,
                                                 const ViewPtr& inView) {
    // An empty block leaves customView null, so show keeps the HUD's default mode.
    return present(
        inView, [&](ShowHUD& hud) { hud.customView = customView ? customView() : nullptr; }, configParameter);
}

void ShowHUD::showCustomView(const CustomViewBlock& customView, const HUDConfigBlock& configParameter,
                             double duration, const ViewPtr& inView) {
    if (auto hud = showCustomView(customView, configParameter, inView)) hud->hide(true, duration);
}

std::shared_ptr<ShowHUD> ShowHUD::presentLemonPanel(const ViewPtr& view, const ViewPtr& panel) {
    return present(
        view,
        [&](ShowHUD& hud) {
            hud.backgroundColor = lemonPanelColor();
            // Style 1 zooms out, set on the kit HUD right away, before show; these panels take no
            // caller config block.
            hud.setAnimationStyle(1);
            hud.customView = panel;
        },
        nullptr);
}

void ShowHUD::showLemonTaryLoadingWithText(const std::string& text, double duration, const ViewPtr& inView) {
    if (auto hud = showLemonTaryLoadingWithText(text, inView)) hud->hide(true, duration);
}

std::shared_ptr<ShowHUD> ShowHUD::showLemonTaryLoadingWithText(const std::string& text,
                                                               const ViewPtr& inView) {
    return presentLemonPanel(inView, lemonPanel(text, PanelSize::Large));
}

std::shared_ptr<ShowHUD> ShowHUD::showLemonTaryLoadingInView(const ViewPtr& inView) {
    return presentLemonPanel(inView, lemonPanel({}, PanelSize::Small));
}

void ShowHUD::showLemonTaryLoadingWithOnlyText(const std::string& text, double duration,
                                               const ViewPtr& inView) {
    // Only the label, with no turning picture, on the panel's colour.
    if (auto hud = presentLemonPanel(inView, lemonLabel(text))) hud->hide(true, duration);
}

}  // namespace qb
