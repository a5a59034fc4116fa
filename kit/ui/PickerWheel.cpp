#include "kit/ui/PickerWheel.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// Offsets this close to a row's count as resting on it (an animation may end a hair beside it).
constexpr double kOnRow = 0.01;
}  // namespace

// Hears where the wheel's drags and motions end, to settle it on a row there.
class PickerWheel::RestWatch : public ScrollViewDelegate {
public:
    explicit RestWatch(PickerWheel& wheel) : wheel_(wheel) {}

    void didEndDragging(ScrollView&, bool willDecelerate) override {
        if (!willDecelerate) wheel_.settle();
    }
    void didEndDecelerating(ScrollView&) override { wheel_.settle(); }
    void didEndScrollingAnimation(ScrollView&) override {
        if (!wheel_.settling_) return;
        wheel_.settling_ = false;
        wheel_.cameToRest();
    }

private:
    PickerWheel& wheel_;
};

PickerWheel::PickerWheel() : restWatch_(std::make_shared<RestWatch>(*this)) {
    setDelegate(restWatch_);
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    // The status bar's tap scrolls the page's list, not a wheel.
    setScrollsToTop(false);
}

PickerWheel::~PickerWheel() = default;

int PickerWheel::rows() const {
    return numberOfRows ? std::max(0, numberOfRows()) : 0;
}

double PickerWheel::offsetFor(int row) const {
    return row * kRowHeight - contentInset().top;
}

int PickerWheel::rowAt(double offset) const {
    if (rows() == 0) return -1;
    return std::clamp(int(std::lround((offset + contentInset().top) / kRowHeight)), 0, rows() - 1);
}

int PickerWheel::rowInBand() const {
    return rowAt(contentOffset().y);
}

bool PickerWheel::restsOnRow() const {
    return rows() == 0 || std::abs(contentOffset().y - offsetFor(rowInBand())) < kOnRow;
}

// The first and the last row can come to the band: the content has half a wheel of room above
// and below.
void PickerWheel::reloadRows() {
    double room = std::max(0.0, (bounds().height() - kRowHeight) / 2);
    setContentInset({room, 0, room, 0});
    setContentSize({bounds().width(), rows() * kRowHeight});
    showRows();
}

void PickerWheel::showRow(int row, bool animated) {
    settling_ = false;
    Point target{contentOffset().x, offsetFor(row)};
    setContentOffset(target, animated && target != contentOffset());
}

void PickerWheel::settle() {
    settling_ = false;
    int row = rowInBand();
    if (row < 0) return;
    if (restsOnRow()) {
        setContentOffset({contentOffset().x, offsetFor(row)});
        cameToRest();
        return;
    }
    setContentOffset({contentOffset().x, offsetFor(row)}, true);
    settling_ = true;
}

void PickerWheel::cameToRest() {
    auto keepAlive = weak_from_this().lock();
    if (int row = rowInBand(); row >= 0 && onRest) onRest(row);
}

void PickerWheel::scrollBy(double dx, double dy) {
    int before = rowInBand();
    ScrollView::scrollBy(dx, dy);
    settling_ = false;
    if (before < 0 || dy == 0 || !isScrollEnabled()) return;
    // A turn short of half a row still moves one row its way.
    int row = rowInBand();
    if (row == before) row = std::clamp(before + (dy > 0 ? 1 : -1), 0, rows() - 1);
    setContentOffset({contentOffset().x, offsetFor(row)});
    cameToRest();
}

// A touch that stops the wheel between rows (it was running on, or settling) lets it settle again
// when the finger lifts without dragging.
void PickerWheel::touchesBegan(const Touch& touch) {
    settling_ = false;
    ScrollView::touchesBegan(touch);
}

void PickerWheel::touchesEnded(const Touch& touch) {
    ScrollView::touchesEnded(touch);
    if (!isDragging() && !isDecelerating() && !restsOnRow()) settle();
}

void PickerWheel::touchesCancelled(const Touch& touch) {
    ScrollView::touchesCancelled(touch);
    if (!isDragging() && !isDecelerating() && !restsOnRow()) settle();
}

void PickerWheel::didTap(Point point) {
    int row = int(std::floor(point.y / kRowHeight));
    if (onTapRow && row >= 0 && row < rows()) onTapRow(row);
}

void PickerWheel::contentOffsetDidChange() {
    showRows();
}

void PickerWheel::layoutSubviews() {
    showRows();
}

// A label for each row in sight, the one in the band larger and darker.
void PickerWheel::showRows() {
    double top = contentOffset().y;
    int first = std::max(0, int(std::floor(top / kRowHeight)));
    int last = std::min(rows(), int(std::ceil((top + bounds().height()) / kRowHeight)));
    std::size_t count = std::size_t(std::max(0, last - first));
    while (labels_.size() > count) {
        labels_.back()->removeFromSuperview();
        labels_.pop_back();
    }
    while (labels_.size() < count) {
        auto label = std::make_shared<Label>();
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
        labels_.push_back(std::move(label));
    }
    int band = rowInBand();
    for (int row = first; row < last; ++row) {
        auto& label = *labels_[std::size_t(row - first)];
        label.setFrame({0, row * kRowHeight, bounds().width(), kRowHeight});
        label.setText(titleForRow ? titleForRow(row) : std::string());
        label.setFont(Font::systemFont(row == band ? 21 : 17));
        label.setTextColor(row == band ? Color::black() : Color::gray());
    }
}

}  // namespace kit
