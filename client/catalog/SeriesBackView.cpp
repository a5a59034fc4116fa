/*
 * Lays out category buttons on a horizontal scroll view that pages by screen width. setdata
 * removes the old buttons and places one button per record by its index, in pages of two rows of
 * four. It then widens the content to whole pages. Each button's tap reaches buEvent through a
 * weak reference, and buEvent hands the button's tag, as text, to the click block.
 */
#include "client/catalog/SeriesBackView.h"

#include "client/ui/SmallScreen.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Four columns, with kPerPage at eight, gives each page two rows.
constexpr int kColumns = 4;

// Narrow margins on the small screens of 640 pixels.
double margin() {
    return isSmallScreen() ? 10 : 20;
}

}  // namespace

SeriesBackView::SeriesBackView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)),
      scroView_(std::make_shared<kit::ScrollView>(bounds())) {
    // Paging moves one bounds width per swipe, which matches the screen-wide pages that setPages
    // counts.
    scroView_->setPagingEnabled(true);
    scroView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scroView_);
}

std::shared_ptr<SeriesBackView> SeriesBackView::initWithFrame(const kit::Rect&) {
    return std::make_shared<SeriesBackView>();
}

void SeriesBackView::setdata(const std::vector<std::shared_ptr<CategoryModel>>& categories) {
    layOut(categories);
}

void SeriesBackView::removeButtons() {
    // The loop runs over its own copy of the list, because each removeFromSuperview changes the
    // scroll view's subviews while it runs.
    for (auto subviews = scroView_->subviews(); auto& view : subviews) view->removeFromSuperview();
}

std::shared_ptr<SeriesBu> SeriesBackView::addButton(std::size_t index, const std::string& pic) {
    double screen = kit::Screen::main().bounds().width(), c = margin();
    double w = screen / kColumns - c / 2;
    // For example, on a 320-wide screen with margin 20, w is 70. Index 9 then gives page 1, column
    // 1 and row 0, so x = 20 + 320 + 70 = 410 and y = 6.
    int i = int(index), page = i / kPerPage, column = i % kColumns, row = (i / kColumns) % 2;
    auto button = std::make_shared<SeriesBu>(kit::Rect(c + page * screen + w * column, 6 + 82 * row, w, 70));
    // The action holds the view weakly, so buttons never keep their own container alive.
    std::weak_ptr<SeriesBackView> weak = sharedAs<SeriesBackView>();
    kit::addAction(*button, kit::ControlEvent::TouchUpInside, [weak](SeriesBu& control) {
        if (auto self = weak.lock()) self->buEvent(control);
    });
    kit::RemoteImage::setImage(std::shared_ptr<kit::Button>(button), pic);
    scroView_->addSubview(button);
    return button;
}

void SeriesBackView::setPages(std::size_t count) {
    // Rounds up: 9 records make (9 + 7) / 8 = 2 pages, and none make a zero width. A content
    // height of 1 leaves nothing to scroll vertically.
    double pages = double((count + kPerPage - 1) / kPerPage);
    scroView_->setContentSize({kit::Screen::main().bounds().width() * pages, 1});
}

std::vector<std::shared_ptr<SeriesBu>> SeriesBackView::buttons() const {
    std::vector<std::shared_ptr<SeriesBu>> found;
    for (auto& view : scroView_->subviews())
        if (auto button = std::dynamic_pointer_cast<SeriesBu>(view)) found.push_back(button);
    return found;
}

void SeriesBackView::buEvent(SeriesBu& button) {
    // With no click block set, the tap is dropped.
    if (clickBlock_) clickBlock_(std::to_string(button.tag()));
}

}  // namespace qb
