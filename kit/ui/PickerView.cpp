/*
 * Stores each component's selection in selected_ and always reads it back through clampedRow, so
 * it follows the current row counts. layoutSubviews keeps one PickerWheel subview per component.
 * selectRow changes the store and turns the wheel without reporting. Taps on rows and wheels
 * coming to rest go through tapRow, which selects the row and then calls onSelect. The callbacks
 * are asked at each use, so reloading only needs to re-clamp the selections and lay out again.
 */
#include "kit/ui/PickerView.h"

#include <algorithm>

namespace kit {

PickerView::PickerView() = default;

PickerView::PickerView(const Rect& frame) : View(frame) {}

int PickerView::componentCount() const {
    // An unset component callback means one component; a negative answer means none.
    return numberOfComponents ? std::max(0, numberOfComponents()) : 1;
}

int PickerView::storedSelection(int component) const {
    // A component that was never selected reads as row 0.
    return component < int(selected_.size()) ? selected_[component] : 0;
}

void PickerView::reloadAllComponents() {
    for (int component = 0; component < componentCount(); ++component) reloadComponent(component);
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= componentCount()) return;
    // A stored row 7 with 5 rows now left becomes row 4. A component without rows keeps its stored
    // value.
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

void PickerView::selectRow(int row, int component, bool animated) {
    if (component < 0 || component >= componentCount()) return;
    int clamped = clampedRow(row, component);
    if (clamped == kNoRow) return;
    // Growing pads the skipped components with row 0.
    if (component >= int(selected_.size())) selected_.resize(component + 1, 0);
    selected_[component] = clamped;
    // Before the first layout there may be no wheel yet; layoutSubviews shows the row once it
    // makes one.
    if (component < int(wheels_.size())) {
        wheels_[component]->reloadRows();
        wheels_[component]->showRow(clamped, animated);
    }
    setNeedsLayout();
}

bool PickerView::tapRow(int row, int component) {
    if (component < 0 || component >= componentCount() || row < 0 || row >= numberOfRows(component))
        return false;
    selectRow(row, component, true);
    // When a shared_ptr owns the picker, this reference keeps it alive while onSelect runs.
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

void PickerView::wheelCameToRest(int row, int component) {
    // A wheel settling on the already selected row reports nothing.
    if (row != selectedRowInComponent(component)) tapRow(row, component);
}

Rect PickerView::componentRect(int component) const {
    // A width of 300 with 3 components gives columns 100 wide, with component 2 starting at x +
    // 200.
    double width = componentCount() > 0 ? bounds().width() / componentCount() : 0;
    return {bounds().x() + component * width, bounds().y(), width, bounds().height()};
}

// The wheels call back into the picker that owns them: they are its subviews and go with it.
std::shared_ptr<PickerWheel> PickerView::makeWheel(int component) {
    auto wheel = std::make_shared<PickerWheel>();
    wheel->numberOfRows = [this, component] { return numberOfRows(component); };
    wheel->titleForRow = [this, component](int row) { return title(row, component); };
    wheel->onRest = [this, component](int row) { wheelCameToRest(row, component); };
    wheel->onTapRow = [this, component](int row) { tapRow(row, component); };
    return wheel;
}

void PickerView::updateWheels() {
    auto count = std::size_t(componentCount());
    // Surplus wheels come off the end and new ones are added at the end, so each wheel's index
    // stays its component number.
    while (wheels_.size() > count) {
        wheels_.back()->removeFromSuperview();
        wheels_.pop_back();
    }
    while (wheels_.size() < count) {
        wheels_.push_back(makeWheel(int(wheels_.size())));
        addSubview(wheels_.back());
    }
}

// A wheel that is new or changed its column shows its selected row afresh; the others keep
// turning as they were.
void PickerView::layoutSubviews() {
    updateWheels();
    for (int component = 0; component < int(wheels_.size()); ++component) {
        auto& wheel = *wheels_[std::size_t(component)];
        Rect column = componentRect(component);
        bool moved = wheel.frame() != column;
        wheel.setFrame(column);
        wheel.reloadRows();
        // kNoRow for an empty component is shown as row 0.
        if (moved) wheel.showRow(std::max(0, selectedRowInComponent(component)), false);
    }
}

void PickerView::drawRect(Canvas& canvas, const Rect&) {
    // Lines above and below the selection band.
    double top = bounds().midY() - kRowHeight / 2;
    for (double y : {top, top + kRowHeight})
        canvas.fillRect({bounds().x(), y, bounds().width(), 0.5}, Color::lightGray());
}

}  // namespace kit
