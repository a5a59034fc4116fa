/*
 * Implements the looping advert carousel as a paged scroll view that acts as its own delegate.
 * setData lays out n+1 image pages, the last one repeating the first. A run-loop timer advances
 * one page at a time, and the scroll callbacks wrap the offset so that reaching the copy snaps
 * back to the start. Taps map a page's tag back to its item.
 */
#include "client/ui/CarouselView.h"

#include <nlohmann/json.hpp>

#include "client/ui/Color16ToRgb.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

bool isTallPhone() {
    // Compares the screen's pixel mode with 1242 by 2208 exactly; every other screen gets the
    // shorter layout.
    return kit::Screen::main().currentModeSize() == kit::Size{1242, 2208};
}

}  // namespace

CarouselView::CarouselView()
    : kit::ScrollView(kit::Rect(0, 0, kit::Screen::main().bounds().width(), isTallPhone() ? 168 : 140)) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setPagingEnabled(true);
    double width = bounds().width();
    pageControl_ =
        std::make_shared<kit::PageControl>(kit::Rect(width / 2 - 50, isTallPhone() ? 128 : 100, 100, 30));
    pageControl_->setCurrentPageIndicatorTintColor(colorWithHexString("39AC69"));
    pageControl_->setPageIndicatorTintColor(colorWithHexString("#AB8D67"));
}

std::shared_ptr<CarouselView> CarouselView::initWithFrame(const kit::Rect&) {
    auto carousel = std::make_shared<CarouselView>();
    carousel->setDelegate(std::static_pointer_cast<kit::ScrollViewDelegate>(carousel));
    return carousel;
}

void CarouselView::setData(std::vector<CarouselItem> items) {
    placePageControl();
    // Iterates over a copy of the subview list, because each removal changes the original.
    for (auto subviews = this->subviews(); auto& page : subviews) page->removeFromSuperview();
    dataArray_ = std::move(items);
    int n = pageCount();
    double width = pageWidth(), height = bounds().height();
    // The extra page width makes room for the copy of the first item; for example, 3 items on a
    // 375-wide carousel give 1500 of content.
    setContentSize({(n + 1) * width, 10});
    // The n > 0 test keeps an empty list from building a lone page and stops i % n from dividing
    // by zero.
    for (int i = 0; n > 0 && i <= n; ++i) {
        auto page = std::make_shared<kit::ImageView>(kit::Rect(i * width, 0, width, height));
        page->setTag(kFirstPageTag + i);
        page->setUserInteractionEnabled(true);
        std::weak_ptr<CarouselView> weakSelf = sharedAs<CarouselView>();
        page->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weakSelf](auto& tap) {
            if (auto self = weakSelf.lock()) self->tapEvent(tap.view()->tag());
        }));
        kit::RemoteImage::setImage(page, dataArray_[i % n].pic);
        addSubview(page);
    }
    pageControl_->setNumberOfPages(n);
}

// The page control belongs beside the carousel, in the superview; one set before the carousel
// was placed follows it there.
void CarouselView::placePageControl() {
    if (superview() && pageControl_->superview() != superview()) superview()->addSubview(pageControl_);
}

void CarouselView::didMoveToSuperview() {
    placePageControl();
}

void CarouselView::startAnimation() {
    // A non-zero id means a timer already runs, so a second start does nothing.
    if (time_) return;
    // The timer holds the carousel while it runs, as the platform's does.
    auto self = sharedAs<CarouselView>();
    time_ = kit::RunLoop::main().every(kInterval, [self] { self->tick(); });
}

void CarouselView::stopAnnimation() {
    kit::RunLoop::main().cancel(time_);
    time_ = 0;
}

void CarouselView::tick() {
    int n = pageCount();
    if (isDragging() || n == 0) return;
    double width = pageWidth();
    // While standing on the copy, the view jumps back to the real first page without animation
    // before sliding on.
    if (contentOffset().x >= n * width) setContentOffset({0, 0});
    // The next index comes from the current offset: at 375 wide and offset 375, page becomes 2 and
    // the slide animates to 750.
    int page = int(contentOffset().x / width) + 1;
    pageControl_->setCurrentPage(page);
    setContentOffset({page * width, 0}, true);
}

// A slide that ended on the copy of the first item stands on the first item itself.
void CarouselView::didEndScrollingAnimation(kit::ScrollView&) {
    int n = pageCount();
    if (n == 0 || contentOffset().x < n * pageWidth()) return;
    setContentOffset({0, 0});
    pageControl_->setCurrentPage(0);
}

void CarouselView::didScroll(kit::ScrollView&) {
    int n = pageCount();
    if (n == 0) return;
    double width = pageWidth();
    double x = contentOffset().x;
    // Dragging past either end wraps: before the first page the view jumps to the copy, and beyond
    // the copy it jumps to the start.
    if (x < 0)
        setContentOffset({n * width, 0});
    else if (x > n * width)
        setContentOffset({0, 0});
    int page = int(contentOffset().x / width);
    // The copy, at index n, counts as page 0.
    pageControl_->setCurrentPage(page == n ? 0 : page);
}

void CarouselView::tapEvent(int tag) {
    int n = pageCount();
    int index = tag - kFirstPageTag;
    // A tag past the last item comes from the copy and means item 0; negative indexes and an empty
    // list return without a callback.
    if (index > n - 1) index = 0;
    if (index < 0 || index >= n) return;
    const CarouselItem& item = dataArray_[index];
    // An item is reported only when it has a link and a block is set.
    if (!item.url.empty() && block_) block_(item.model);
}

}  // namespace qb
