/*
 * Shows a rounded bezel centred over a host view, holding an indicator (a spinner or a custom
 * view, per mode) stacked above a title and a details label. bezelRect and layoutSubviews both
 * build the same stack from the current texts and sizes, so drawing and layout agree. show and
 * hide animate alpha and a zoom transform, and finishHiding runs last: it detaches the hud when
 * asked and then tells the delegate and onHidden. The static helpers find huds among a view's
 * subviews.
 */
#include "kit/ui/Hud.h"

#include <algorithm>

namespace kit {

Hud::Hud()
    : spinner_(std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::WhiteLarge)),
      label_(std::make_shared<Label>()),
      detailsLabel_(std::make_shared<Label>()) {
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    setAlpha(0);
    label_->setFont(Font::boldSystemFont(16));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setFont(Font::boldSystemFont(12));
    detailsLabel_->setTextColor(Color::whiteColor());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    addSubview(spinner_);
    addSubview(label_);
    addSubview(detailsLabel_);
}

Hud::Hud(const View& host) : Hud() {
    setFrame(host.bounds());
}

std::shared_ptr<Hud> Hud::showHUDAddedTo(View& view, bool animated) {
    auto hud = View::make<Hud>(view);
    // Marked to remove itself on hide, so hiding detaches it from view.
    hud->setRemoveFromSuperViewOnHide(true);
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<Hud>> Hud::allHUDsForView(const View& view) {
    std::vector<std::shared_ptr<Hud>> huds;
    for (auto& subview : view.subviews())
        if (auto hud = std::dynamic_pointer_cast<Hud>(subview)) huds.push_back(hud);
    return huds;
}

bool Hud::hideHUDForView(View& view, bool animated) {
    auto huds = allHUDsForView(view);
    // Searches from the last subview backwards and takes the first hud still showing; huds already
    // hidden are skipped.
    auto top = std::find_if(huds.rbegin(), huds.rend(), [](auto& hud) { return hud->isShowing(); });
    if (top == huds.rend()) return false;
    (*top)->setRemoveFromSuperViewOnHide(true);
    (*top)->hide(animated);
    return true;
}

int Hud::hideAllHUDsForView(View& view, bool animated) {
    int hidden = 0;
    for (auto& hud : allHUDsForView(view)) {
        if (!hud->isShowing()) continue;
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
        ++hidden;
    }
    return hidden;
}

void Hud::setMode(HudMode mode) {
    mode_ = mode;
    updateIndicator();
}

void Hud::setCustomView(std::shared_ptr<View> view) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(view);
    if (customView_) addSubview(customView_);
    updateIndicator();
}

void Hud::setLabelText(std::string text) {
    label_->setText(std::move(text));
    setNeedsLayout();
}

void Hud::setLabelFont(const Font& font) {
    label_->setFont(font);
    setNeedsLayout();
}

void Hud::setDetailsLabelText(std::string text) {
    detailsLabel_->setText(std::move(text));
    setNeedsLayout();
}

void Hud::setDetailsLabelFont(const Font& font) {
    detailsLabel_->setFont(font);
    setNeedsLayout();
}

void Hud::setMargin(double margin) {
    margin_ = margin;
    setNeedsLayout();
}

void Hud::setXOffset(double offset) {
    xOffset_ = offset;
    setNeedsLayout();
}

void Hud::setYOffset(double offset) {
    yOffset_ = offset;
    setNeedsLayout();
}

void Hud::setMinSize(Size size) {
    minSize_ = size;
    setNeedsLayout();
}

void Hud::setSquare(bool square) {
    square_ = square;
    setNeedsLayout();
}

View* Hud::indicator() const {
    switch (mode_) {
        case HudMode::Indeterminate:
            return spinner_.get();
        case HudMode::CustomView:
            return customView_.get();
        case HudMode::Text:
            break;
    }
    return nullptr;
}

void Hud::updateIndicator() {
    if (mode_ == HudMode::Indeterminate)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    // The custom view stays a subview in every mode and is only hidden outside CustomView mode.
    if (customView_) customView_->setHidden(mode_ != HudMode::CustomView);
    setNeedsLayout();
}

namespace {
// The indicator and labels that show, with their sizes, stacked with kPadding between them.
struct Stack {
    std::vector<std::pair<View*, Size>> items;
    double width = 0, height = 0;
};

Stack contentStack(View* indicator, Label& label, Label& details, double maxWidth) {
    Stack stack;
    auto add = [&](View* view, Size size) {
        // Widths are capped at maxWidth while heights stay as measured. The details label is
        // measured against maxWidth, the title without a limit.
        size.width = std::min(size.width, maxWidth);
        stack.items.emplace_back(view, size);
        stack.width = std::max(stack.width, size.width);
        // Padding goes only between items: a 37-high indicator over a 20-high title gives 57 +
        // kPadding.
        stack.height += size.height + (stack.items.size() > 1 ? Hud::kPadding : 0);
    };
    if (indicator) add(indicator, indicator->bounds().size);
    if (!label.text().empty()) add(&label, label.sizeThatFits({}));
    if (!details.text().empty()) add(&details, details.sizeThatFits({maxWidth, 0}));
    return stack;
}
}  // namespace

Rect Hud::bezelRect() const {
    // The content may be as wide as the bounds less four margins, leaving room for the bezel's own
    // margin on each side.
    Stack stack = contentStack(indicator(), *label_, *detailsLabel_, bounds().width() - 4 * margin_);
    Size size{stack.width + 2 * margin_, stack.height + 2 * margin_};
    // A 140 by 120 bezel (a 100 by 80 stack plus margins of 20) becomes 140 by 140 when square,
    // then grows to minSize if it is smaller.
    if (square_) size.width = size.height = std::max(size.width, size.height);
    size.width = std::max(size.width, minSize_.width);
    size.height = std::max(size.height, minSize_.height);
    Point centre{bounds().midX() + xOffset_, bounds().midY() + yOffset_};
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

void Hud::layoutSubviews() {
    Rect bezel = bezelRect();
    Stack stack = contentStack(indicator(), *label_, *detailsLabel_, bounds().width() - 4 * margin_);
    // Centres the stack vertically in the bezel; each item is centred horizontally on it.
    double y = bezel.y() + (bezel.height() - stack.height) / 2;
    for (auto& [view, size] : stack.items) {
        view->setFrame({bezel.midX() - size.width / 2, y, size.width, size.height});
        y += size.height + kPadding;
    }
    // Empty labels are left out of the stack and would keep their old frames, so they are hidden
    // here instead.
    label_->setHidden(label_->text().empty());
    detailsLabel_->setHidden(detailsLabel_->text().empty());
}

void Hud::drawRect(Canvas& canvas, const Rect&) {
    if (dimBackground_) canvas.fillRect(bounds(), Color::black().withAlpha(0.5));
    Path bezel;
    bezel.addRoundedRect(bezelRect(), cornerRadius_);
    canvas.fill(bezel, bezelColor());
}

AffineTransform Hud::zoomTransform(bool appearing) const {
    switch (animationType_) {
        case HudAnimation::ZoomOut:
            // ZoomOut appears by shrinking from 1.5 to identity and disappears down to 0.5; ZoomIn
            // does the reverse; Fade only changes alpha.
            return appearing ? AffineTransform::scale(1.5, 1.5) : AffineTransform::scale(0.5, 0.5);
        case HudAnimation::ZoomIn:
            return appearing ? AffineTransform::scale(0.5, 0.5) : AffineTransform::scale(1.5, 1.5);
        case HudAnimation::Fade:
            break;
    }
    return {};
}

void Hud::show(bool animated) {
    // A pending delayed hide is cancelled so it cannot hide the hud just shown.
    cancelDelayedHide();
    showing_ = true;
    updateIndicator();
    // Laying out first places the subviews before the animation, so they do not animate from old
    // frames.
    layoutIfNeeded();
    if (!animated) {
        setAlpha(1);
        setTransform({});
        return;
    }
    // Sets the starting state outside any animation, so only the change back to alpha 1 and
    // identity animates.
    View::performWithoutAnimation([this] {
        setAlpha(0);
        setTransform(zoomTransform(true));
    });
    View::animate(kAnimationDuration, [this] {
        setAlpha(1);
        setTransform({});
    });
}

void Hud::hide(bool animated) {
    cancelDelayedHide();
    if (!showing_) return;
    showing_ = false;
    if (!animated) {
        setAlpha(0);
        return finishHiding();
    }
    std::weak_ptr<Object> weak = weak_from_this();
    View::animate(
        kAnimationDuration,
        [this] {
            setAlpha(0);
            setTransform(zoomTransform(false));
        },
        [weak](bool) {
            // The completion holds the hud weakly; a hud released before the animation ends is not
            // finished.
            if (auto self = std::static_pointer_cast<Hud>(weak.lock())) self->finishHiding();
        });
}

void Hud::hide(bool animated, double delay) {
    cancelDelayedHide();
    std::weak_ptr<Object> weak = weak_from_this();
    // Replaces any earlier pending hide. The timer holds the hud weakly, so it does not keep the
    // hud alive.
    delayedHide_ = RunLoop::main().after(delay, [weak, animated] {
        if (auto self = std::static_pointer_cast<Hud>(weak.lock())) self->hide(animated);
    });
}

void Hud::cancelDelayedHide() {
    if (delayedHide_) RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
}

void Hud::finishHiding() {
    // Holds the hud while removeFromSuperview may drop its last other owner, since the delegate
    // and onHidden still use it.
    auto keepAlive = weak_from_this().lock();
    setTransform({});
    spinner_->stopAnimating();
    if (removeOnHide_) removeFromSuperview();
    if (auto d = delegate_.lock()) d->hudWasHidden(*this);
    if (onHidden) onHidden(*this);
}

}  // namespace kit
