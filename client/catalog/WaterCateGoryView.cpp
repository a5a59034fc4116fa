/*
 * A horizontally scrolling strip of chip buttons, one per sub-category, laid out at a fixed step
 * inside a screen-wide scroll view. loadData rebuilds the chips and wires each tap to buEvent,
 * which highlights the chip, reports its index to the block and scrolls it toward the middle of
 * the window. setBuHightWithIndex does the same without the block. reset answers the ResetToZero
 * broadcast that initWithFrame subscribes. followGrid moves the whole strip between the goods grid
 * and the page as the grid scrolls. Chips are found again by tag, so the tag scheme in loadData
 * ties these methods together.
 */
#include "client/catalog/WaterCateGoryView.h"

#include "client/core/Tools.h"
#include "client/core/TopButton.h"
#include "client/core/Window.h"
#include "client/data/NotificationNames.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Chips are 80 wide and spaced 90 apart, leaving a 10-wide gap; the same 10 is the margin before
// the first chip and after the last.
constexpr double kChipWidth = 80;
constexpr double kChipHeight = 30;
constexpr double kChipStep = 90;
constexpr double kMargin = 10;

}  // namespace

WaterCateGoryView::WaterCateGoryView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)),
      scroView_(std::make_shared<kit::ScrollView>(bounds())) {
    setBackgroundColor(kit::Color::whiteColor());
    scroView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scroView_);
    // Two hairlines: one along the top edge and one at 49.8, just inside the bottom of the 50-high
    // strip.
    for (double lineY : {0.0, 49.8}) {
        auto line = Tools::createLine();
        setY(*line, lineY);
        addSubview(line);
    }
}

std::shared_ptr<WaterCateGoryView> WaterCateGoryView::initWithFrame(const kit::Rect&) {
    auto strip = std::make_shared<WaterCateGoryView>();
    std::weak_ptr<WaterCateGoryView> weak = strip;
    // The observer holds the strip only weakly, so the notification center does not keep it alive;
    // the destructor unregisters it.
    kit::NotificationCenter::defaultCenter().addObserver<ResetToZero>(weak, [weak](const ResetToZero&) {
        if (auto self = weak.lock()) self->reset();
    });
    return strip;
}

WaterCateGoryView::~WaterCateGoryView() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void WaterCateGoryView::loadData(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    // Iterates a copy of the subview list, so removing chips does not disturb the loop.
    for (auto subviews = scroView_->subviews(); auto& view : subviews) view->removeFromSuperview();
    if (classes.empty()) {
        auto chip = std::make_shared<VipBu>(kit::Rect(kMargin, kMargin, kChipWidth, kChipHeight));
        chip->setTitle(kEmptyTitle);
        scroView_->addSubview(chip);
    }
    // Chip actions capture a weak pointer, so a tap arriving after the strip is gone does nothing.
    std::weak_ptr<WaterCateGoryView> weak = sharedAs<WaterCateGoryView>();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        auto chip = std::make_shared<VipBu>(
            kit::Rect(kMargin + kChipStep * double(i), kMargin, kChipWidth, kChipHeight));
        // The tag encodes the index, so chipWithIndex and buEvent can map between them: the third
        // chip gets tag 102, and a tap on it reports index 2.
        chip->setTag(kFirstChipTag + int(i));
        chip->setTitle(classes[i]->cat_name);
        chip->setIsHight(i == 0);
        kit::addAction(*chip, kit::ControlEvent::TouchUpInside, [weak](VipBu& control) {
            if (auto self = weak.lock()) self->buEvent(control);
        });
        scroView_->addSubview(chip);
    }
    // Content width covers every step plus the trailing margin; with 3 chips that is 90*3+10 =
    // 280, the last chip ending at 270.
    scroView_->setContentSize({kChipStep * double(classes.size()) + kMargin, kMargin});
}

void WaterCateGoryView::buEvent(VipBu& chip) {
    highlight(chip);
    // The block is told only after the highlight moves, and the scroll comes last.
    if (block_) block_(chip.tag() - kFirstChipTag);
    scroViewWithBU(chip);
}

void WaterCateGoryView::setBuHightWithIndex(int index) {
    auto chip = chipWithIndex(index);
    // An index with no chip leaves the highlight and the scroll untouched.
    if (!chip) return;
    highlight(*chip);
    scroViewWithBU(*chip);
}

void WaterCateGoryView::scroViewWithBU(const VipBu& chip) {
    auto window = rootWindow();
    double x = chip.convertPoint(middlePoint(chip), window.get()).x;
    double wd = window ? window->bounds().width() : kit::Screen::main().bounds().width();
    double offset = scroView_->contentOffset().x, content = scroView_->contentSize().width;
    // Scrolls only when the chip lies off-centre and the view can still move that way. For
    // example, with a window 375 wide, the chip's middle at x 300, offset 0 and content 910: 112.5
    // > 0 and 0 < 535, so the target is 300+0-187.5 = 112.5. That is within 910-375, so it is
    // kept.
    bool rightOfMiddle = x - wd / 2 > 0 && offset < content - wd;
    bool leftOfMiddle = x < wd / 2 && offset > 0;
    if (!rightOfMiddle && !leftOfMiddle) return;
    double target = x + offset - wd / 2;
    if (content < target + wd)
        target = content - wd;
    else if (target < 0)
        target = 0;
    scroView_->setContentOffset({target, 0}, true);
}

void WaterCateGoryView::reset() {
    scroView_->setContentOffset({0, 0}, true);
    // With no tagged chips, the block still gets called, with -kFirstChipTag, i.e. -100.
    if (auto first = chipWithIndex(0))
        buEvent(*first);
    else if (block_)
        block_(-kFirstChipTag);  // the "暂无" chip has no tag
}

void WaterCateGoryView::followGrid(kit::ScrollView& grid, double limit, kit::View& page, double homeY) {
    double offset = grid.contentOffset().y;
    // At exactly the limit nothing moves, so the strip stays in whichever view last held it.
    if (offset == limit) return;
    bool pinned = offset > limit;
    kit::View& home = pinned ? page : grid;
    home.addSubview(sharedAs<WaterCateGoryView>());
    setY(*this, pinned ? 0 : homeY);
}

std::shared_ptr<VipBu> WaterCateGoryView::chipWithIndex(int index) const {
    // Answers the first subview whose tag matches; a matching view that is not a VipBu yields
    // null.
    for (auto& view : scroView_->subviews())
        if (view->tag() == kFirstChipTag + index) return std::dynamic_pointer_cast<VipBu>(view);
    return nullptr;
}

void WaterCateGoryView::highlight(const VipBu& chip) {
    for (auto& view : scroView_->subviews())
        if (auto each = std::dynamic_pointer_cast<VipBu>(view)) each->setIsHight(each.get() == &chip);
}

}  // namespace qb
