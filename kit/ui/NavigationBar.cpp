/*
 * Builds the bar's subviews from the navigation items and lays them out. `rebuild` removes the
 * views it placed earlier and subscribes to the top item and each bar button item, so their
 * changes rebuild again. It then adds the buttons, a back button and the title. `layoutSubviews`
 * places left items from the left margin and right items from the right, and centres the title
 * between them. Drawing fills with the background image or bar colour plus a bottom hairline, and
 * `fillColor` reports the colour the bar shows.
 */
#include "kit/ui/NavigationBar.h"

#include <algorithm>

#include "kit/ui/Screen.h"

namespace kit {

namespace {
// 44 points: the bar height less the status bar.
constexpr double kRowHeight = NavigationBar::kHeight - NavigationBar::kStatusBarHeight;
const Color kDefaultBarColor = Color::rgb255(247, 247, 247);
const Color kHairlineColor = Color::white(0, 0.3);
}  // namespace

NavigationBar::NavigationBar()
    : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)), titleLabel_(std::make_shared<Label>()) {
    setAutoresizingMask(FlexibleWidth | FlexibleBottomMargin);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // The shared appearance is read once here; later changes to it do not reach bars already made.
    auto& look = appearance();
    barTintColor_ = look.barTintColor;
    if (look.tintColor) tintColor_ = *look.tintColor;
    if (look.titleTextAttributes) titleAttributes_ = *look.titleTextAttributes;
    rebuild();
}

// A shadow needs attributed text; font and colour stay the label's own.
void NavigationBar::setTitleText(std::string title) {
    if (!titleAttributes_.shadow) {
        titleLabel_->setText(std::move(title));
        return;
    }
    TextAttributes shadowed;
    shadowed.shadow = titleAttributes_.shadow;
    titleLabel_->setAttributedText(AttributedString(std::move(title), shadowed));
}

NavigationBarAppearance& NavigationBar::appearance() {
    static NavigationBarAppearance shared;
    return shared;
}

NavigationBar::~NavigationBar() {
    // Clears every callback that captures this bar, so no item calls `rebuild` on a destroyed bar.
    unsubscribe();
}

void NavigationBar::setTintColor(const Color& color) {
    tintColor_ = color;
    rebuild();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
    titleAttributes_ = attributes;
    rebuild();
}

void NavigationBar::setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back) {
    // Unsubscribing before `top_` is replaced reaches the old top item, whose `onChange` still
    // captures this bar.
    unsubscribe();
    top_ = std::move(top);
    back_ = std::move(back);
    rebuild();
}

std::shared_ptr<View> NavigationBar::titleView() const {
    if (customTitleView_) return customTitleView_;
    return titleLabel_;
}

// Items outlive bars: every item the bar listens to is told to stop before the bar changes or goes.
void NavigationBar::unsubscribe() {
    if (top_) top_->onChange = nullptr;
    for (auto& item : subscribed_) item->onChange = nullptr;
    subscribed_.clear();
}

void NavigationBar::rebuild() {
    // Only the views the items gave: views a page added to the bar itself stay.
    titleLabel_->removeFromSuperview();
    if (customTitleView_) customTitleView_->removeFromSuperview();
    for (auto& view : leftViews_) view->removeFromSuperview();
    for (auto& view : rightViews_) view->removeFromSuperview();
    unsubscribe();
    leftViews_.clear();
    rightViews_.clear();
    backButton_ = nullptr;
    customTitleView_ = nullptr;
    if (top_) {
        // Any change to the top item rebuilds the whole bar from scratch.
        top_->onChange = [this] { rebuild(); };
        for (auto& item : top_->leftBarButtonItems()) leftViews_.push_back(viewFor(item));
        for (auto& item : top_->rightBarButtonItems()) rightViews_.push_back(viewFor(item));
        // A back button appears only when there are no left items, a page lies below and the top
        // item does not hide it.
        if (leftViews_.empty() && back_ && !top_->hidesBackButton()) {
            backButton_ = makeButton(backTitle(), {}, tintColor_);
            backButton_->addTarget(ControlEvent::TouchUpInside, [this](Control&) {
                if (onBack) onBack();
            });
            leftViews_.push_back(backButton_);
        }
        customTitleView_ = top_->titleView();
    }
    setTitleText(top_ ? top_->title() : std::string());
    // Unset attributes fall back to the bold system font of 17 and black, applied again on each
    // rebuild.
    titleLabel_->setFont(titleAttributes_.font.value_or(Font::boldSystemFont(17)));
    titleLabel_->setTextColor(titleAttributes_.color.value_or(Color::black()));
    addSubview(customTitleView_ ? customTitleView_ : titleLabel_);
    for (auto& view : leftViews_) addSubview(view);
    for (auto& view : rightViews_) addSubview(view);
    setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item) {
    item->onChange = [this] { rebuild(); };
    subscribed_.push_back(item);
    if (item->customView()) return item->customView();
    auto button = makeButton(item->title(), item->image(), item->tintColor().value_or(tintColor_));
    button->setEnabled(item->isEnabled());
    // The button holds the item weakly, so a tap after the item is gone does nothing.
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addTarget(ControlEvent::TouchUpInside, [weakItem](Control&) {
        if (auto item = weakItem.lock()) item->trigger();
    });
    return button;
}

std::shared_ptr<Button> NavigationBar::makeButton(const std::string& title, const Image& image,
                                                  const Color& color) {
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    button->setTitleColor(color);
    // Highlighted, the title shows the same colour at 0.3 alpha.
    button->setTitleColor(color.withAlpha(0.3), ControlState::Highlighted);
    button->setTitleFont(Font::systemFont(17));
    if (!image.isNull()) button->setImage(image);
    button->sizeToFit();
    // However small its picture or title, a bar button is a finger wide and the row high.
    Size fitted = button->frame().size;
    // Example: a fitted 30 by 22 button becomes 44 by 44.
    button->setFrame({0, 0, std::max(fitted.width, kMinimumButtonSide), std::max(fitted.height, kRowHeight)});
    return button;
}

std::string NavigationBar::backTitle() const {
    // Called only with `back_` set. The back item's own non-empty title wins, then the page's
    // title, then `kDefaultBackTitle`.
    if (auto item = back_->backBarButtonItem(); item && !item->title().empty()) return item->title();
    return back_->title().empty() ? kDefaultBackTitle : back_->title();
}

// Places views side by side from `x` (rightwards for direction 1, leftwards for -1), centred in
// the item row; answers where the row ends.
double NavigationBar::placeRow(std::vector<std::shared_ptr<View>>& views, double x, int direction) {
    for (auto& view : views) {
        Size size = view->frame().size;
        double height = std::min(size.height, kRowHeight);
        double left = direction > 0 ? x : x - size.width;
        view->setFrame({left, kStatusBarHeight + (kRowHeight - height) / 2, size.width, height});
        x += direction * (size.width + kSpacing);
    }
    // Example, direction -1 from 304 with one 44-wide view: it is placed at 260 and x moves to
    // 252. The answer adds back the trailing spacing to give 260, the row's outer edge.
    return views.empty() ? x : x - direction * kSpacing;
}

// The title sits in the middle of the bar when the items leave room, else between them.
void NavigationBar::layoutSubviews() {
    double width = bounds().width();
    double leftEnd = placeRow(leftViews_, kMargin, 1);
    double rightStart = placeRow(rightViews_, width - kMargin, -1);
    double low = leftViews_.empty() ? kMargin : leftEnd + kSpacing;
    double high = rightViews_.empty() ? width - kMargin : rightStart - kSpacing;
    auto title = titleView();
    Size size = customTitleView_ ? customTitleView_->frame().size
                                 : Size{titleLabel_->sizeThatFits({width, kRowHeight}).width, kRowHeight};
    // Never negative, and never wider than the gap between the two rows.
    double titleWidth = std::min(size.width, std::max(0.0, high - low));
    double height = std::min(size.height, kRowHeight);
    // Example: width 320 and one 44-wide left button ending at 60 give low 68 and high 304. A
    // 200-wide title would centre at 60 but is clamped to 68. The max keeps the clamp range valid
    // when the title fills the gap.
    double x = std::clamp(width / 2 - titleWidth / 2, low, std::max(low, high - titleWidth));
    title->setFrame({x, kStatusBarHeight + (kRowHeight - height) / 2, titleWidth, height});
}

Color NavigationBar::fillColor() const {
    if (backgroundImage_.isNull()) return barTintColor_.value_or(kDefaultBarColor);
    // Samples the image's centre pixel, reading the top byte as red, then green and blue, and the
    // low byte as alpha over 255.
    std::uint32_t rgba =
        backgroundImage_.pixel(backgroundImage_.pixelWidth() / 2, backgroundImage_.pixelHeight() / 2);
    return Color::rgb255(int(rgba >> 24), int(rgba >> 16 & 0xff), int(rgba >> 8 & 0xff),
                         (rgba & 0xff) / 255.0);
}

void NavigationBar::drawRect(Canvas& canvas, const Rect&) {
    Rect box = bounds();
    if (!backgroundImage_.isNull()) {
        canvas.drawImage(backgroundImage_, box);
    } else {
        Color color = barTintColor_.value_or(kDefaultBarColor);
        // A translucent bar keeps 95% of the colour's alpha.
        canvas.fillRect(box, translucent_ ? color.withAlpha(color.a * 0.95) : color);
    }
    // A half-point hairline along the bottom edge, drawn over image or colour alike.
    canvas.fillRect({0, box.height() - 0.5, box.width(), 0.5}, kHairlineColor);
}

}  // namespace kit
