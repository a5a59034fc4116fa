/*
 * Keeps the page count at zero or more and the current page clamped to it. It lays the dots out as
 * a row centred in the bounds. A finished tap inside the control steps one page towards the side
 * of the middle it landed on. ValueChanged is sent only when that step stays within the pages.
 */
#include "kit/ui/PageControl.h"

#include <algorithm>

namespace kit {

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Re-clamping keeps the current page valid when the count shrinks: page 4 of 5, with the count
    // set to 3, becomes page 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    // With no pages the range is 0 ... 0, so the current page becomes 0.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
}

Size PageControl::sizeForNumberOfPages(int pages) {
    if (pages <= 0) return {0, 37};
    // Dots plus the gaps between them: 3 pages give 3 × 7 + 2 × 9 = 39 wide, always 37 high.
    return {pages * kDotSize + (pages - 1) * kDotSpacing, 37};
}

Rect PageControl::dotRect(int page) const {
    double width = sizeForNumberOfPages(numberOfPages_).width;
    double x = bounds().midX() - width / 2 + page * (kDotSize + kDotSpacing);
    return {x, bounds().midY() - kDotSize / 2, kDotSize, kDotSize};
}

void PageControl::touchesEnded(const Touch& touch) {
    bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (!wasTracking || !isTouchInside() || !showsDots()) return;
    int page = currentPage_ + (touch.locationIn(this).x < bounds().midX() ? -1 : 1);
    // A tap past either end page is ignored; nothing is sent.
    if (page < 0 || page >= numberOfPages_) return;
    currentPage_ = page;
    sendActions(ControlEvent::ValueChanged);
}

void PageControl::drawRect(Canvas& canvas, const Rect&) {
    if (!showsDots()) return;
    for (int page = 0; page < numberOfPages_; ++page) {
        Path dot;
        dot.addEllipse(dotRect(page));
        canvas.fill(dot, page == currentPage_ ? currentPageColor_ : pageColor_);
    }
}

}  // namespace kit
