#pragma once

#include "kit/ui/Control.h"

namespace kit {

// A row of dots, one per page, the current one highlighted. A tap left or right of the middle
// moves one page that way and sends ValueChanged.
class PageControl : public Control {
public:
    using Control::Control;

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Kept within 0 ... numberOfPages - 1.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    // With one page or none, no dot is shown.
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    bool showsDots() const { return numberOfPages_ > (hidesForSinglePage_ ? 1 : 0); }

    const Color& pageIndicatorTintColor() const { return pageColor_; }
    void setPageIndicatorTintColor(const Color& color) { pageColor_ = color; }
    const Color& currentPageIndicatorTintColor() const { return currentPageColor_; }
    void setCurrentPageIndicatorTintColor(const Color& color) { currentPageColor_ = color; }

    static Size sizeForNumberOfPages(int pages);
    // The dot of `page`, centred in the bounds.
    Rect dotRect(int page) const;

    void touchesEnded(const Touch& touch) override;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }
    void drawRect(Canvas& canvas, const Rect& rect) override;

    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color pageColor_ = Color::white(1, 0.3);
    Color currentPageColor_ = Color::whiteColor();
};

}  // namespace kit
