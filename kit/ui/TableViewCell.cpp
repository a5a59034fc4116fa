/*
 * Builds one table row and lays it out. The row holds a selection background, a content view with
 * an image view and one or two labels picked by style, an optional drawn accessory mark or a
 * page-supplied accessory view, a bottom separator line and an optional delete button. Setters
 * store state and call setNeedsLayout. layoutSubviews then places the accessory, the content view,
 * the background, the delete button and the separator, and passes the content view's bounds to
 * layoutLabels. Selection and highlight both go through updateSelectionLook.
 */
#include "kit/ui/TableViewCell.h"

namespace kit {

namespace {

constexpr double kMargin = 15;
constexpr double kValue2CaptionWidth = 67;
constexpr double kSeparatorWidth = 0.5;

const Color kSelectedBackground = Color::rgb255(217, 217, 217);
const Color kDetailGray = Color::rgb255(142, 142, 147);
const Color kAccessoryGray = Color::rgb255(199, 199, 204);
const Color kCheckmarkBlue = Color::rgb255(0, 122, 255);
const Color kDeleteRed = Color::rgb255(255, 59, 48);

// The drawn accessories: a grey chevron or a blue tick.
class AccessoryMark : public View {
public:
    // The frame's size is what layoutSubviews reads to place the mark: 14x11 for the tick and 8x13
    // for the chevron. Interaction is off so the mark takes no touches itself.
    explicit AccessoryMark(TableViewCellAccessory type)
        : View(type == TableViewCellAccessory::Checkmark ? Rect(0, 0, 14, 11) : Rect(0, 0, 8, 13)),
          type_(type) {
        setUserInteractionEnabled(false);
    }

    void drawRect(Canvas& canvas, const Rect&) override {
        Rect box = bounds();
        // Both polylines stay 1 point inside the box. For the 14x11 tick they run (1,5.5) to
        // (5,10) to (13,1). The chevron runs from the top-left corner to the right middle and back
        // to the bottom-left corner.
        Path path = type_ == TableViewCellAccessory::Checkmark
                        ? Path::polyline({{box.minX() + 1, box.midY()},
                                          {box.minX() + 5, box.maxY() - 1},
                                          {box.maxX() - 1, box.minY() + 1}})
                        : Path::polyline({{box.minX() + 1, box.minY() + 1},
                                          {box.maxX() - 1, box.midY()},
                                          {box.minX() + 1, box.maxY() - 1}});
        bool tick = type_ == TableViewCellAccessory::Checkmark;
        canvas.stroke(path, tick ? kCheckmarkBlue : kAccessoryGray, StrokeStyle{tick ? 2.0 : 1.5, {}, 0});
    }

private:
    TableViewCellAccessory type_;
};

// Every built-in label turns black when highlighted, whatever its style colour, so a selected row
// reads the same in all styles.
std::shared_ptr<Label> makeLabel(const Font& font, const Color& color, TextAlignment alignment) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setHighlightedTextColor(Color::black());
    return label;
}

}  // namespace

// The frame starts 320 wide and kDefaultHeight (44) tall. The selection background and separator
// stay hidden until selection or setSeparator shows them.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, kDefaultHeight)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>()),
      imageView_(std::make_shared<ImageView>()),
      selectedBackgroundView_(std::make_shared<View>()),
      separator_(std::make_shared<View>()) {
    setBackgroundColor(Color::whiteColor());
    selectedBackgroundView_->setBackgroundColor(kSelectedBackground);
    selectedBackgroundView_->setHidden(true);
    separator_->setHidden(true);
    // Only the Default style leaves detailTextLabel_ null, so every later use of it checks for
    // null.
    switch (style) {
        case TableViewCellStyle::Default:
            textLabel_ = makeLabel(Font::systemFont(17), Color::black(), TextAlignment::Left);
            break;
        case TableViewCellStyle::Subtitle:
            textLabel_ = makeLabel(Font::systemFont(17), Color::black(), TextAlignment::Left);
            detailTextLabel_ = makeLabel(Font::systemFont(12), Color::black(), TextAlignment::Left);
            break;
        case TableViewCellStyle::Value1:
            textLabel_ = makeLabel(Font::systemFont(17), Color::black(), TextAlignment::Left);
            detailTextLabel_ = makeLabel(Font::systemFont(17), kDetailGray, TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            textLabel_ = makeLabel(Font::boldSystemFont(12), kCheckmarkBlue, TextAlignment::Right);
            detailTextLabel_ = makeLabel(Font::systemFont(15), Color::black(), TextAlignment::Left);
            break;
    }
    // Order of adding sets stacking: the selection background at the bottom, then the content,
    // then the separator. Accessories are inserted below the separator, and the delete button is
    // added last, on top.
    addSubview(selectedBackgroundView_);
    addSubview(contentView_);
    addSubview(separator_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
}

// Returning early on the same type keeps the existing mark. The mark is kept in builtInAccessory_
// even while an accessory view hides it, so clearing that view brings the mark back.
void TableViewCell::setAccessoryType(TableViewCellAccessory type) {
    if (type == accessoryType_) return;
    accessoryType_ = type;
    if (builtInAccessory_) builtInAccessory_->removeFromSuperview();
    builtInAccessory_ =
        type == TableViewCellAccessory::None ? nullptr : std::make_shared<AccessoryMark>(type);
    if (builtInAccessory_ && !accessoryView_) insertSubviewBelow(builtInAccessory_, separator_.get());
    setNeedsLayout();
}

// Whichever view is shown is swapped out, and the other is inserted. Passing null falls back to
// the built-in mark. Both go below the separator so the line draws over them.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (auto shown = accessoryShown()) shown->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (auto shown = accessoryShown()) insertSubviewBelow(shown, separator_.get());
    setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::accessoryShown() const {
    return accessoryView_ ? accessoryView_ : builtInAccessory_;
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateSelectionLook();
}

// A null view is replaced by an empty one, so selectedBackgroundView_ is never null for
// updateSelectionLook and layoutSubviews. Index 0 keeps it behind all other subviews.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (!view) view = std::make_shared<View>();
    selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    insertSubview(selectedBackgroundView_, 0);
    updateSelectionLook();
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateSelectionLook();
}

void TableViewCell::updateSelectionLook() {
    // Blue, Gray and Default all give the same look here. Only None suppresses the mark.
    bool marked = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectedBackgroundView_->setHidden(!marked);
    textLabel_->setHighlighted(marked);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(marked);
    imageView_->setHighlighted(marked);
}

void TableViewCell::setSeparatorInset(const EdgeInsets& inset) {
    separatorInset_ = inset;
    setNeedsLayout();
}

// No relayout is needed: the separator's frame is set in layoutSubviews whether or not it shows.
void TableViewCell::setSeparator(bool shown, const Color& color) {
    separatorShown_ = shown;
    separator_->setHidden(!shown);
    separator_->setBackgroundColor(color);
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete) {
    // Hiding first means a second call replaces the button rather than stacking two.
    // layoutIfNeeded slides the content at once. An empty onDelete is ignored on tap.
    hideDeleteConfirmation();
    deleteButton_ = std::make_shared<Button>();
    deleteButton_->setBackgroundColor(kDeleteRed);
    deleteButton_->setTitle(title);
    deleteButton_->setTitleFont(Font::systemFont(15));
    deleteButton_->addTarget(ControlEvent::TouchUpInside, [onDelete = std::move(onDelete)](Control&) {
        if (onDelete) onDelete();
    });
    addSubview(deleteButton_);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    deleteButton_ = nullptr;
    setNeedsLayout();
    layoutIfNeeded();
}

// Accessory, texts and image are left as they were; only the delete button, selection and
// highlight are reset.
void TableViewCell::prepareForReuse() {
    hideDeleteConfirmation();
    setSelected(false);
    setHighlighted(false);
}

// Example: 320x44 with an 8x13 chevron. The chevron goes at x 320-15-8 = 297, y 15.5, and the
// content is 320-(8+30) = 282 wide. With the delete button shown, everything moves 74 left: the
// chevron sits at 223, the content at x -74, and the button at 246.
void TableViewCell::layoutSubviews() {
    Rect box = bounds();
    double shift = deleteButton_ ? kDeleteButtonWidth : 0;
    double contentWidth = box.width();
    if (auto accessory = accessoryShown()) {
        Size size = accessory->frame().size;
        accessory->setFrame({box.width() - kMargin - size.width - shift, (box.height() - size.height) / 2,
                             size.width, size.height});
        contentWidth -= size.width + 2 * kMargin;
    }
    contentView_->setFrame({-shift, 0, contentWidth, box.height()});
    selectedBackgroundView_->setFrame(box);
    if (deleteButton_)
        deleteButton_->setFrame({box.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, box.height()});
    // A 0.5-point line along the bottom edge, narrowed by the insets. The default left inset of 15
    // gives x 15 and width 305 on a 320-wide cell.
    separator_->setFrame({separatorInset_.left, box.height() - kSeparatorWidth,
                          box.width() - separatorInset_.left - separatorInset_.right, kSeparatorWidth});
    layoutLabels(contentView_->bounds());
}

void TableViewCell::layoutLabels(const Rect& area) {
    // The labels start one margin in, or past the image plus a margin. Example: a 29-wide image in
    // a 282-wide area gives x 59 and a label width of 282-15-59 = 208. With no image, the image
    // view gets an empty frame.
    double x = kMargin;
    if (const Image& image = imageView_->image(); !image.isNull()) {
        Size size = image.size();
        imageView_->setFrame({kMargin, (area.height() - size.height) / 2, size.width, size.height});
        x += size.width + kMargin;
    } else {
        imageView_->setFrame({});
    }
    double width = std::max(0.0, area.width() - kMargin - x);
    double height = area.height();
    // A detail label with empty text counts as absent. In Subtitle the title is then centred
    // alone.
    bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().empty();
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame({x, 0, width, height});
            break;
        case TableViewCellStyle::Subtitle: {
            double titleHeight = textLabel_->font().lineHeight();
            double detailHeight = hasDetail ? detailTextLabel_->font().lineHeight() : 0;
            // Title and detail stack as one block centred vertically. With line heights 20 and 14
            // in a 44-high row, top is 5 and the detail starts at 25.
            double top = (height - titleHeight - detailHeight) / 2;
            textLabel_->setFrame({x, top, width, titleHeight});
            detailTextLabel_->setFrame({x, top + titleHeight, width, detailHeight});
            break;
        }
        case TableViewCellStyle::Value1: {
            // The detail takes its fitted width, capped at the available width, against the right
            // edge; the title gets the rest less a margin gap. Example: x 59, width 208, detail 60
            // wide gives the detail x 207 and the title width 133.
            double detailWidth =
                hasDetail ? std::min(width, detailTextLabel_->sizeThatFits({width, height}).width) : 0;
            detailTextLabel_->setFrame({x + width - detailWidth, 0, detailWidth, height});
            textLabel_->setFrame(
                {x, 0, std::max(0.0, width - detailWidth - (hasDetail ? kMargin : 0)), height});
            break;
        }
        case TableViewCellStyle::Value2: {
            // The caption is at most 67 wide, with a 6-point gap after it; the detail fills to the
            // right edge. Example: x 15, width 252 gives a caption over 15..82, detail x 88 and a
            // detail width of 179.
            double captionWidth = std::min(width, kValue2CaptionWidth);
            textLabel_->setFrame({x, 0, captionWidth, height});
            double detailX = x + captionWidth + 6;
            detailTextLabel_->setFrame({detailX, 0, std::max(0.0, x + width - detailX), height});
            break;
        }
    }
}

}  // namespace kit
