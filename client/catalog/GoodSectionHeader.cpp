/*
 * Lays out a goods section title. The constructor makes the label and two green lines once.
 * loadData sizes the title to the sub-category's name and fits the lines into the space on either
 * side of it. setIsFirst then sets the title's y and re-centres the lines on it. Call setIsFirst
 * after loadData, because loadData's centring overwrites the title's y.
 */
#include "client/catalog/GoodSectionHeader.h"

#include "client/core/Tools.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/SetRect.h"
#include "client/ui/WxHxD.h"

namespace qb {

namespace {

// The gap used at each screen edge and on each side of the title.
constexpr double kLineGap = 10;

std::shared_ptr<kit::View> greenLine() {
    auto line = Tools::createLine();
    line->setBackgroundColor(colorWithHexString("39ac69"));
    // Twenty points is half of kTitleHeight, so a new line sits level with the middle of a title
    // at y 0.
    setY(*line, 20);
    return line;
}

}  // namespace

GoodSectionHeader::GoodSectionHeader(const kit::Rect& frame)
    : kit::CollectionReusableView(frame),
      titleLabel_(std::make_shared<kit::Label>(kit::Rect(0, 0, WxHxD::screenWidth(), kTitleHeight))),
      leftLine_(greenLine()),
      rightLine_(greenLine()) {
    titleLabel_->setFont(kit::Font::systemFont(14));
    titleLabel_->setTextColor(colorWithHexString("39ac69"));
    addSubview(titleLabel_);
    addSubview(leftLine_);
    addSubview(rightLine_);
}

void GoodSectionHeader::loadData(const std::shared_ptr<ClassModel>& model) {
    // Resets to full width before sizeToFit, so a reused header starts from the same frame
    // whatever its previous title was.
    titleLabel_->setFrame({0, 0, WxHxD::screenWidth(), kTitleHeight});
    titleLabel_->setText(model->cat_name);
    titleLabel_->sizeToFit();
    qb::setCenter(*titleLabel_, middlePoint(*this));
    // sizeToFit also shrinks the height, so the height goes back to kTitleHeight here.
    setHeight(*titleLabel_, kTitleHeight);
    // Four gaps: one at each screen edge and one on each side of the title. With a 375-point
    // screen and an 80-point title, each line is (375 - 80 - 40) / 2 = 127.5 wide.
    double lineWidth = (WxHxD::screenWidth() - width(*titleLabel_) - 4 * kLineGap) / 2;
    setX(*leftLine_, kLineGap);
    setWidth(*leftLine_, lineWidth);
    setX(*rightLine_, right(*titleLabel_) + kLineGap);
    setWidth(*rightLine_, lineWidth);
}

void GoodSectionHeader::setIsFirst(bool isFirst) {
    setY(*titleLabel_, isFirst ? height(*this) - kTitleHeight : 0);
    for (auto* line : {leftLine_.get(), rightLine_.get()}) setCenterY(*line, centerY(*titleLabel_));
}

}  // namespace qb
