#include "client/catalog/SeriesBackView.h"

#include "client/catalog/SeriesBu.h"
#include "client/core/ServerValue.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr int kColumns = 4;

// Narrow margins on the small screens of 640 pixels.
double margin() {
    auto mode = kit::Screen::main().currentModeSize();
    return mode == kit::Size{640, 960} || mode == kit::Size{640, 1136} ? 10 : 20;
}

}  // namespace

SeriesBackView::SeriesBackView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)),
      scroView_(std::make_shared<kit::ScrollView>(bounds())) {
    scroView_->setPagingEnabled(true);
    scroView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scroView_);
}

std::shared_ptr<SeriesBackView> SeriesBackView::initWithFrame(const kit::Rect&) {
    return std::make_shared<SeriesBackView>();
}

void SeriesBackView::setdata(const std::vector<std::shared_ptr<CategoryModel>>& categories) {
    for (auto subviews = scroView_->subviews(); auto& view : subviews) view->removeFromSuperview();
    double screen = kit::Screen::main().bounds().width(), c = margin();
    double w = screen / kColumns - c / 2;
    std::weak_ptr<SeriesBackView> weak = sharedAs<SeriesBackView>();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        int page = int(i) / kPerPage, column = int(i) % kColumns, row = (int(i) / kColumns) % 2;
        auto button = std::make_shared<SeriesBu>(kit::Rect(c + page * screen + w * column, 6 + 82 * row, w, 70));
        button->loadData(*categories[i]);
        button->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
            if (auto self = weak.lock()) self->buEvent(control);
        });
        kit::RemoteImage::setImage(std::shared_ptr<kit::Button>(button), ServerValue::text(categories[i]->pic));
        scroView_->addSubview(button);
    }
    double pages = double((categories.size() + kPerPage - 1) / kPerPage);
    scroView_->setContentSize({screen * pages, 1});
}

void SeriesBackView::buEvent(const kit::View& button) {
    if (clickBlock_) clickBlock_(std::to_string(button.tag()));
}

}  // namespace qb
