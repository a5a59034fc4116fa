/*
 * Lays out one brand row whose open or closed look follows the height the table gives it.
 * fillCellWithModel sets the texts and turns the arrow from the model's selection, then asks for a
 * new layout. layoutSubviews treats any height above kClosedHeight as open and sizes the text to
 * all of it; otherwise it sizes the text to three lines.
 */
#include "client/account/JoinTableViewCell.h"

#include <cmath>

#include "client/ui/PackageImage.h"
#include "client/ui/StringHeight.h"

namespace qb {

namespace {

constexpr double kTitleLeft = 20;
constexpr double kTitleTop = 10;
constexpr double kTitleWidth = 76;
constexpr double kTitleHeight = 20;
constexpr double kContentGap = 10;
constexpr double kCellSideMargins = 50;
constexpr double kArrowSize = 24;
constexpr double kArrowInset = 28;
constexpr int kClosedLines = 3;

// Built once from JoinModel::kContentFontSize, the same size the model measures with, so an open
// row's height matches its text.
const kit::Font& contentFont() {
    static const kit::Font kFont = kit::Font::systemFont(JoinModel::kContentFontSize);
    return kFont;
}

// Three lines of the content's font, measured on a tall character.
double closedContentHeight() {
    // The width of 1000 keeps the single character on one line.
    return kClosedLines * heightWithLabelFont("正", contentFont(), 1000);
}

}  // namespace

JoinTableViewCell::JoinTableViewCell(const std::string& reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier),
      cellTitle_(std::make_shared<kit::Label>()),
      cellContent_(std::make_shared<kit::Label>()),
      arrowImage_(std::make_shared<kit::ImageView>(packageImage("me_arrow_up"))) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kit::Color::whiteColor());
    cellTitle_->setFont(kit::Font::boldSystemFont(14));
    cellTitle_->setTextColor(kit::Color::rgb255(89, 163, 53));
    cellTitle_->setBackgroundColor(kit::Color::whiteColor());
    cellTitle_->setFrame({kTitleLeft, kTitleTop, kTitleWidth, kTitleHeight});
    cellContent_->setFont(contentFont());
    cellContent_->setTextColor(kit::Color::rgb255(140, 140, 140));
    cellContent_->setNumberOfLines(0);
    arrowImage_->setFrame({0, 0, kArrowSize, kArrowSize});
    contentView()->addSubview(cellTitle_);
    contentView()->addSubview(cellContent_);
    contentView()->addSubview(arrowImage_);
}

void JoinTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    auto size = bounds().size;
    double width = size.width - kCellSideMargins;
    double top = cellTitle_->frame().maxY() + kContentGap;
    // Open is judged from the height, not from the model: a selected model whose measured height
    // is 100 or less still lays out as closed.
    bool open = size.height > kClosedHeight;
    double height =
        open ? heightWithLabelFont(cellContent_->text(), contentFont(), width) : closedContentHeight();
    cellContent_->setFrame({cellTitle_->frame().minX(), top, width, height});
    // When closed, the arrow is centred vertically: a height of 100 gives a top of 38. When open,
    // it sits 28 above the bottom.
    double arrowTop = open ? size.height - kArrowInset : (size.height - kArrowSize) / 2;
    // The frame of a turned view is its turned box: place it by its centre.
    arrowImage_->setCenter({size.width - kArrowInset + kArrowSize / 2, arrowTop + kArrowSize / 2});
}

void JoinTableViewCell::fillCellWithModel(const JoinModel& model) {
    cellTitle_->setText(model.title());
    cellContent_->setText(model.content());
    // Selected turns the arrow half a turn; otherwise it turns a full turn, which leaves it as
    // drawn.
    arrowImage_->setTransform(kit::AffineTransform::rotation(model.isSelected() ? -M_PI : 2 * M_PI));
    setNeedsLayout();
}

}  // namespace qb
