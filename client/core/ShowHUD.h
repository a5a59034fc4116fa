#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/core/HUDConfigBlock.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Hud.h"

namespace qb {

// How every page shows its loading HUDs and its short messages (toasts): a wrapper over the kit's
// HUD whose properties are applied when it is shown. The HUD belongs to its host view and leaves it
// when hidden; the ShowHUD lives as long as its caller keeps it (it is only the HUD's weak delegate).
class ShowHUD : public kit::HudDelegate {
public:
    using ViewPtr = std::shared_ptr<kit::View>;
    using CustomViewBlock = std::function<ViewPtr()>;

    // Where HUDs and toasts go as a rule: over the top-most page presented above the registered
    // kTabShellName (a presented page covers the shell), else over the shell's own view; none
    // while no shell is registered.
    static ViewPtr shellHostView();

    // A ShowHUD whose HUD covers `view`; none when there is no view.
    static std::shared_ptr<ShowHUD> initWithView(const ViewPtr& view);

    // Applies the properties in order and shows the HUD.
    void show(bool animated);
    void hide();
    // No delay (0 or less) hides it at once, not on the loop's next turn.
    void hide(bool animated, double afterDelay);
    void hudWasHidden(kit::Hud& hud) override;

    // 0 fade, 1 zoom out, 2 zoom in; applied at once.
    int animationStyle() const { return animationStyle_; }
    void setAnimationStyle(int style);

    std::optional<std::string> text;
    std::optional<kit::Font> textFont;
    ViewPtr customView;
    bool showTextOnly = false;
    double margin = 0;
    std::optional<kit::Color> backgroundColor;
    std::optional<kit::Color> labelColor;
    double opacity = 0;
    double cornerRadius = 0;

    // Spinner with the text; the caller hides it.
    static std::shared_ptr<ShowHUD> showText(const std::optional<std::string>& text,
                                             const HUDConfigBlock& configParameter, const ViewPtr& inView);
    // Spinner with the text, hidden after the duration.
    static void showText(const std::optional<std::string>& text, const HUDConfigBlock& configParameter,
                         double duration, const ViewPtr& inView);
    // The toast: the text in a 200-point-wide white label, hidden after the duration.
    static void showOnlyCustomInfoWithString(const std::string& text, const HUDConfigBlock& configParameter,
                                             double duration, const ViewPtr& inView);
    // The toast in the system font of 18 and the given colour.
    static void showOnlyCustomInfoWithString(const std::string& text, const kit::Color& textColor,
                                             const HUDConfigBlock& configParameter, double duration,
                                             const ViewPtr& inView);
    static std::shared_ptr<ShowHUD> showTextOnlyConfigParameterInView(const std::string& text,
                                                                      const HUDConfigBlock& configParameter,
                                                                      const ViewPtr& inView);
    static void showTextOnlyConfigParameterDurationInView(const std::string& text,
                                                          const HUDConfigBlock& configParameter,
                                                          double duration, const ViewPtr& inView);
    static std::shared_ptr<ShowHUD> showCustomView(const CustomViewBlock& customView,
                                                   const HUDConfigBlock& configParameter,
                                                   const ViewPtr& inView);
    static void showCustomView(const CustomViewBlock& customView, const HUDConfigBlock& configParameter,
                               double duration, const ViewPtr& inView);

    // The loading panels with the turning picture.
    static void showLemonTaryLoadingWithText(const std::string& text, double duration, const ViewPtr& inView);
    static std::shared_ptr<ShowHUD> showLemonTaryLoadingWithText(const std::string& text,
                                                                 const ViewPtr& inView);
    static std::shared_ptr<ShowHUD> showLemonTaryLoadingInView(const ViewPtr& inView);
    static void showLemonTaryLoadingWithOnlyText(const std::string& text, double duration,
                                                 const ViewPtr& inView);

    const std::shared_ptr<kit::Hud>& hud() const { return hud_; }

    explicit ShowHUD(std::shared_ptr<kit::Hud> hud);

private:
    // Makes a ShowHUD with corner radius 4 and margin 10 over the view, lets the block adjust it,
    // shows it animated; none when there is no view.
    static std::shared_ptr<ShowHUD> present(const ViewPtr& view, const std::function<void(ShowHUD&)>& setUp,
                                            const HUDConfigBlock& configParameter);
    static std::shared_ptr<ShowHUD> presentLemonPanel(const ViewPtr& view, const ViewPtr& panel);

    std::shared_ptr<kit::Hud> hud_;
    int animationStyle_ = 0;
};

}  // namespace qb
