#include "kit/ui/PickerView.h"

#include <algorithm>
#include <cmath>

namespace kit {

PickerView::PickerView() = default;

PickerView::PickerView(const Rect& frame) : View(frame) {}

int PickerView::componentCount() const {
    return numberOfComponents ? std::max(0, numberOfComponents()) : 1;
}

int PickerView::storedSelection(int component) const {
    return component < int(selected_.size()) ? selected_[component] : 0;
}

void PickerView::reloadAllComponents() {
    for (int component = 0; component < componentCount(); ++component) reloadComponent(component);
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= componentCount()) return;
    if (int row = clampedRow(storedSelection(component), component); row != kNoRow)
        selectRow(row, component, false);
    setNeedsLayout();
}

int PickerView::numberOfRows(int component) const {
    if (component < 0 || component >= componentCount() || !numberOfRowsInComponent) return 0;
    return std::max(0, numberOfRowsInComponent(component));
}

std::string PickerView::title(int row, int component) const {
    return titleForRow && row >= 0 && row < numberOfRows(component) ? titleForRow(row, component)
                                                                    : std::string();
}

int PickerView::clampedRow(int row, int component) const {
    int rows = numberOfRows(component);
    return rows == 0 ? kNoRow : std::clamp(row, 0, rows - 1);
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= componentCount()) return kNoRow;
    return clampedRow(storedSelection(component), component);
}

void PickerView::selectRow(int row, int component, bool) {
    if (component < 0 || component >= componentCount()) return;
    int clamped = clampedRow(row, component);
    if (clamped == kNoRow) return;
    if (component >= int(selected_.size())) selected_.resize(component + 1, 0);
    selected_[component] = clamped;
    setNeedsLayout();
}

bool PickerView::tapRow(int row, int component) {
    if (component < 0 || component >= componentCount() || row < 0 || row >= numberOfRows(component))
        return false;
    selectRow(row, component, true);
    auto keepAlive = weak_from_this().lock();
    if (onSelect) onSelect(row, component);
    return true;
}

bool PickerView::tapRowWithTitle(const std::string& wanted) {
    for (int component = 0; component < componentCount(); ++component)
        for (int row = 0; row < numberOfRows(component); ++row)
            if (title(row, component) == wanted) return tapRow(row, component);
    return false;
}

int PickerView::rowsAround() const {
    return std::max(0, int((bounds().height() / kRowHeight - 1) / 2));
}

Rect PickerView::componentRect(int component) const {
    double width = componentCount() > 0 ? bounds().width() / componentCount() : 0;
    return {bounds().x() + component * width, bounds().y(), width, bounds().height()};
}

Rect PickerView::rowRect(int row, int component) const {
    int offset = row - selectedRowInComponent(component);
    if (selectedRowInComponent(component) == kNoRow || std::abs(offset) > rowsAround()) return {};
    Rect column = componentRect(component);
    double y = column.midY() - kRowHeight / 2 + offset * kRowHeight;
    return {column.x(), y, column.width(), kRowHeight};
}

void PickerView::touchesEnded(const Touch& touch) {
    Point point = touch.locationIn(this);
    for (int component = 0; component < componentCount(); ++component) {
        if (!componentRect(component).contains(point)) continue;
        int middle = selectedRowInComponent(component);
        if (middle == kNoRow) return;
        int offset = int(std::floor((point.y - bounds().midY() + kRowHeight / 2) / kRowHeight));
        tapRow(middle + offset, component);
        return;
    }
}

void PickerView::layoutSubviews() {
    for (auto& label : rowLabels_) label->removeFromSuperview();
    rowLabels_.clear();
    for (int component = 0; component < componentCount(); ++component) {
        int middle = selectedRowInComponent(component);
        if (middle == kNoRow) continue;
        for (int row = std::max(0, middle - rowsAround()); row <= middle + rowsAround(); ++row) {
            if (row >= numberOfRows(component)) break;
            auto label = std::make_shared<Label>(rowRect(row, component));
            label->setText(title(row, component));
            label->setFont(Font::systemFont(row == middle ? 21 : 17));
            label->setTextColor(row == middle ? Color::black() : Color::gray());
            label->setTextAlignment(TextAlignment::Center);
            addSubview(label);
            rowLabels_.push_back(std::move(label));
        }
    }
}

void PickerView::drawRect(Canvas& canvas, const Rect&) {
    // Lines above and below the selection band.
    double top = bounds().midY() - kRowHeight / 2;
    for (double y : {top, top + kRowHeight})
        canvas.fillRect({bounds().x(), y, bounds().width(), 0.5}, Color::lightGray());
}

}  // namespace kit
