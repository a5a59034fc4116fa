#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/base/RunLoop.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Label.h"

namespace kit {

class Hud;

enum class HudMode { Indeterminate, Text, CustomView };
// How the HUD appears and goes: fading, or fading while shrinking (ZoomOut) or growing (ZoomIn).
enum class HudAnimation { Fade, ZoomOut, ZoomIn };

class HudDelegate {
public:
    virtual ~HudDelegate() = default;
    virtual void hudWasHidden(Hud&) {}
};

// A progress HUD: a rounded panel (the bezel) centred over a host view, holding a spinner, a text
// or a custom view, with a label and a details label below. It covers the host and takes its
// touches while shown. Hiding ends on the run loop: after the animation, or after a delay.
class Hud : public View {
public:
    Hud();
    // A HUD as large as the host; add it to the host yourself.
    explicit Hud(const View& host);

    // Adds a HUD to `view`, shows it and answers it; it leaves the view when hidden.
    static std::shared_ptr<Hud> showHUDAddedTo(View& view, bool animated);
    // Hides the topmost HUD of `view` (removing it when hidden); false when it has none.
    static bool hideHUDForView(View& view, bool animated);
    static int hideAllHUDsForView(View& view, bool animated);
    // The HUDs directly inside `view`, bottom first.
    static std::vector<std::shared_ptr<Hud>> allHUDsForView(const View& view);

    HudMode mode() const { return mode_; }
    void setMode(HudMode mode);
    HudAnimation animationType() const { return animationType_; }
    void setAnimationType(HudAnimation type) { animationType_ = type; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);

    const std::string& labelText() const { return label_->text(); }
    void setLabelText(std::string text);
    const Font& labelFont() const { return label_->font(); }
    void setLabelFont(const Font& font);
    const Color& labelColor() const { return label_->textColor(); }
    void setLabelColor(const Color& color) { label_->setTextColor(color); }
    const std::string& detailsLabelText() const { return detailsLabel_->text(); }
    void setDetailsLabelText(std::string text);
    const Font& detailsLabelFont() const { return detailsLabel_->font(); }
    void setDetailsLabelFont(const Font& font);
    const Color& detailsLabelColor() const { return detailsLabel_->textColor(); }
    void setDetailsLabelColor(const Color& color) { detailsLabel_->setTextColor(color); }

    // The bezel's colour; when none is set it is black at `opacity`.
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = color; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { opacity_ = opacity; }
    Color bezelColor() const { return color_ ? *color_ : Color::black().withAlpha(opacity_); }
    double margin() const { return margin_; }
    void setMargin(double margin);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    // The bezel's centre is moved this far from the HUD's.
    double xOffset() const { return xOffset_; }
    void setXOffset(double offset);
    double yOffset() const { return yOffset_; }
    void setYOffset(double offset);
    Size minSize() const { return minSize_; }
    void setMinSize(Size size);
    bool isSquare() const { return square_; }
    void setSquare(bool square);
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim) { dimBackground_ = dim; }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    std::weak_ptr<HudDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<HudDelegate> delegate) { delegate_ = std::move(delegate); }
    // Called once the HUD has hidden, after the delegate.
    std::function<void(Hud&)> onHidden;

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds of run-loop time; showing again cancels it.
    void hide(bool animated, double delay);
    bool isShowing() const { return showing_; }

    // The bezel in the HUD's coordinates, as laid out now.
    Rect bezelRect() const;
    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kPadding = 4;

private:
    // The view above the labels: the spinner, the custom view or none, as the mode says.
    View* indicator() const;
    void updateIndicator();
    AffineTransform zoomTransform(bool appearing) const;
    void finishHiding();
    void cancelDelayedHide();

    HudMode mode_ = HudMode::Indeterminate;
    HudAnimation animationType_ = HudAnimation::Fade;
    std::shared_ptr<ActivityIndicator> spinner_;
    std::shared_ptr<View> customView_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
    std::optional<Color> color_;
    double opacity_ = 0.8;
    double margin_ = 20;
    double cornerRadius_ = 10;
    double xOffset_ = 0;
    double yOffset_ = 0;
    Size minSize_;
    bool square_ = false;
    bool dimBackground_ = false;
    bool removeOnHide_ = false;
    bool showing_ = false;
    TimerId delayedHide_ = 0;
    std::weak_ptr<HudDelegate> delegate_;
};

}  // namespace kit
