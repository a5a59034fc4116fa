/*
 * A button control that keeps titles, title colours, images and background images in per-state
 * tables. Each setter stores into its table and calls updateContent, which pushes the current
 * state's title, colour and image into the child label and image view and asks for layout; a state
 * change takes the same path. layoutSubviews places the image and title side by side inside the
 * content rectangle under the edge insets and content alignments. drawRect paints the background
 * image, faded while disabled unless the background table has an exact Disabled entry.
 */
#include "kit/ui/Button.h"

#include <algorithm>

namespace kit {

namespace {
// How far a disabled button fades what has no look of its own for that state.
constexpr double kDisabledAlpha = 0.5;

// A null image clears the state's entry rather than being stored.
void setOrClear(ControlStateTable<Image>& table, Image image, ControlState state) {
    if (image.isNull())
        table.clear(state);
    else
        table.set(state, std::move(image));
}

// Gives a null Image when the table has no match, so callers test isNull instead of a pointer.
Image lookup(const ControlStateTable<Image>& table, ControlState state) {
    auto* found = table.find(state);
    return found ? *found : Image();
}
}  // namespace

Button::Button(ButtonType type)
    : type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
    // System buttons start with a 15-point system font, custom ones with 18 points.
    titleLabel_->setFont(Font::systemFont(type == ButtonType::System ? 15 : 18));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // The image view is added before the title label, so the label comes after it among the
    // subviews.
    addSubview(imageView_);
    addSubview(titleLabel_);
    // Brings the label and image view in line with the empty tables and the default colour from
    // the start.
    updateContent();
}

Button::Button(const Rect& frame, ButtonType type) : Button(type) {
    setFrame(frame);
}

void Button::setTitle(std::string title, ControlState state) {
    titles_.set(state, std::move(title));
    updateContent();
}

std::string Button::titleForState(ControlState state) const {
    auto* title = titles_.find(state);
    return title ? *title : std::string();
}

void Button::setTitleColor(const Color& color, ControlState state) {
    titleColors_.set(state, color);
    updateContent();
}

Color Button::titleColorForState(ControlState state) const {
    auto* color = titleColors_.find(state);
    return color ? *color : defaultTitleColor(state);
}

// Custom buttons default to white in every state. For system buttons Disabled is checked before
// Highlighted, so a disabled and highlighted button gets the grey rather than the faint tint.
Color Button::defaultTitleColor(ControlState state) const {
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    if (contains(state, ControlState::Disabled)) return Color::white(0.5, 0.5);
    if (contains(state, ControlState::Highlighted)) return tintColor_.withAlpha(0.2);
    return tintColor_;
}

void Button::setImage(Image image, ControlState state) {
    setOrClear(images_, std::move(image), state);
    updateContent();
}

Image Button::imageForState(ControlState state) const {
    return lookup(images_, state);
}

// No updateContent here: drawRect reads the background table itself at draw time.
void Button::setBackgroundImage(Image image, ControlState state) {
    setOrClear(backgroundImages_, std::move(image), state);
}

Image Button::backgroundImageForState(ControlState state) const {
    return lookup(backgroundImages_, state);
}

// The title's size depends on the font, so the layout is redone.
void Button::setTitleFont(const Font& font) {
    titleLabel_->setFont(font);
    setNeedsLayout();
}

void Button::setTintColor(const Color& color) {
    tintColor_ = color;
    updateContent();
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

// Every current* value depends on state(), so the whole content is refreshed.
void Button::stateDidChange() {
    updateContent();
}

// An empty title hides the label and a null image hides the image view; the image view is drawn at
// half alpha while dims(images_) holds. Layout follows because both sizes may have changed.
void Button::updateContent() {
    std::string title = currentTitle();
    titleLabel_->setHidden(title.empty());
    titleLabel_->setText(std::move(title));
    titleLabel_->setTextColor(shownTitleColor());
    Image image = currentImage();
    imageView_->setHidden(image.isNull());
    imageView_->setImage(std::move(image));
    imageView_->setAlpha(dims(images_) ? kDisabledAlpha : 1);
    setNeedsLayout();
}

// Disabled, a button whose pictures fade keeps its title colour (white on a faded picture still
// reads); one with nothing to fade shows it in a title colour set for the normal state drawn faded.
// A system button's own grey and a colour set for the disabled state are drawn as they are.
Color Button::shownTitleColor() const {
    // Example: a disabled custom button with no title colours and no images gets white from the
    // default and no fading pictures, so alpha 1 becomes 0.5.
    Color color = currentTitleColor();
    if (!contains(state(), ControlState::Disabled) || titleColors_.exact(ControlState::Disabled))
        return color;
    // A system button with no colour found for its state keeps the grey from defaultTitleColor,
    // which already marks it disabled.
    if (type_ == ButtonType::System && !titleColors_.find(state())) return color;
    bool picturesFade = (dims(images_) && !currentImage().isNull()) ||
                        (dims(backgroundImages_) && !currentBackgroundImage().isNull());
    return picturesFade ? color : color.withAlpha(color.a * kDisabledAlpha);
}

// Whether a disabled button fades the pictures of `table`: only those borrowed from another state.
bool Button::dims(const ControlStateTable<Image>& table) const {
    // Fading needs the flag switched on, the Disabled bit in the state, and no exact Disabled
    // entry in the table.
    return adjustsImageWhenDisabled_ && contains(state(), ControlState::Disabled) &&
           !table.exact(ControlState::Disabled);
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
    adjustsImageWhenDisabled_ = adjusts;
    updateContent();
}

Rect Button::contentRectForBounds(const Rect& bounds) const {
    return bounds.inset(contentEdgeInsets_);
}

// The image takes width first: with width 100, an image 30 wide and a title 90 wide, the title is
// cut to 70. A negative width gives both a width of 0.
Button::Content Button::contentSizes(double width) const {
    Content sizes;
    sizes.image = currentImage().size();
    // An empty title keeps a zero size; otherwise the label is measured without limits and then
    // clamped below.
    if (!titleLabel_->text().empty()) sizes.title = titleLabel_->sizeThatFits({});
    sizes.image.width = std::clamp(sizes.image.width, 0.0, std::max(0.0, width));
    sizes.title.width = std::clamp(sizes.title.width, 0.0, std::max(0.0, width - sizes.image.width));
    return sizes;
}

// Left and Fill start the group at the area's left edge, Right ends it at maxX, Center splits the
// rest: area x 10, width 100 and group 40 give 40.
double Button::groupX(const Rect& area, double width) const {
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
        case ContentHorizontalAlignment::Fill:
            return area.x();
        case ContentHorizontalAlignment::Right:
            return area.maxX() - width;
        case ContentHorizontalAlignment::Center:
            break;
    }
    return area.x() + (area.width() - width) / 2;
}

// Each item is placed vertically on its own height, not on the group's.
double Button::itemY(const Rect& area, double height) const {
    switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top:
        case ContentVerticalAlignment::Fill:
            return area.y();
        case ContentVerticalAlignment::Bottom:
            return area.maxY() - height;
        case ContentVerticalAlignment::Center:
            break;
    }
    return area.y() + (area.height() - height) / 2;
}

// The group width includes the title so that image and title are placed together; vertical Fill
// stretches the image to the area's height.
Rect Button::imageRectForContentRect(const Rect& contentRect) const {
    Rect area = contentRect.inset(imageEdgeInsets_);
    Content sizes = contentSizes(area.width());
    Size image = sizes.image;
    if (contentVerticalAlignment() == ContentVerticalAlignment::Fill) image.height = area.height();
    return {groupX(area, image.width + sizes.title.width), itemY(area, image.height), image.width,
            image.height};
}

// The title starts right after the image in the group; horizontal Fill widens it to whatever the
// image leaves of the area. Each rect works in its own inset area, so different image and title
// insets shift the two apart.
Rect Button::titleRectForContentRect(const Rect& contentRect) const {
    Rect area = contentRect.inset(titleEdgeInsets_);
    Content sizes = contentSizes(area.width());
    Size title = sizes.title;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill)
        title.width = std::max(0.0, area.width() - sizes.image.width);
    if (contentVerticalAlignment() == ContentVerticalAlignment::Fill) title.height = area.height();
    double x = groupX(area, sizes.image.width + title.width) + sizes.image.width;
    return {x, itemY(area, title.height), title.width, title.height};
}

void Button::layoutSubviews() {
    Rect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size) const {
    // 1e9 leaves contentSizes nothing to clamp, and the size asked for is ignored. Image 20x20,
    // title 60x18 and content insets of 5 give 90 by 30; title and image insets are not counted.
    Content sizes = contentSizes(1e9);
    return {sizes.image.width + sizes.title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(sizes.image.height, sizes.title.height) + contentEdgeInsets_.top +
                contentEdgeInsets_.bottom};
}

// save and restore keep the half alpha from reaching later drawing; the background is stretched
// over the whole bounds.
void Button::drawRect(Canvas& canvas, const Rect&) {
    Image background = currentBackgroundImage();
    if (background.isNull()) return;
    canvas.save();
    if (dims(backgroundImages_)) canvas.setAlpha(kDisabledAlpha);
    canvas.drawImage(background, bounds());
    canvas.restore();
}

}  // namespace kit
