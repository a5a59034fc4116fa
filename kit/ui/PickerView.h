#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/PickerWheel.h"

namespace kit {

// Spinning wheels (components) of rows, each with one selected row shown in the band across the
// middle. Rows and titles come from the callbacks. A drag spins a wheel (so does the host's wheel)
// and it settles on the row nearest the band; when that is another row than the selected one, the
// row is selected and reported through onSelect, as a tap on a row is. Selecting from code
// reports nothing.
class PickerView : public View {
public:
    static constexpr int kNoRow = -1;
    static constexpr double kRowHeight = PickerWheel::kRowHeight;

    PickerView();
    explicit PickerView(const Rect& frame);

    // The data source (one component when unset) and the delegate's answers.
    std::function<int()> numberOfComponents;
    std::function<int(int component)> numberOfRowsInComponent;
    std::function<std::string(int row, int component)> titleForRow;
    std::function<void(int row, int component)> onSelect;

    // The callbacks are asked whenever needed; reloading brings a selection past a component's
    // new last row back to that row.
    void reloadAllComponents();
    void reloadComponent(int component);

    int componentCount() const;
    int numberOfRows(int component) const;
    std::string title(int row, int component) const;
    // The selected row, or kNoRow for a component without rows.
    int selectedRowInComponent(int component) const;
    // Animated, the wheel turns to the row over a moment; the selection changes at once.
    void selectRow(int row, int component, bool animated);
    // A tap on a row (also the host's and tests' way to choose one): selects and reports it.
    bool tapRow(int row, int component);
    // A tap on the row titled `title` in any component.
    bool tapRowWithTitle(const std::string& title);

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override { return {size.width, 216}; }
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    Rect componentRect(int component) const;
    int clampedRow(int row, int component) const;
    // The selected row as stored (rows may since have changed).
    int storedSelection(int component) const;
    // One wheel per component, each in its column.
    void updateWheels();
    std::shared_ptr<PickerWheel> makeWheel(int component);
    void wheelCameToRest(int row, int component);

    std::vector<int> selected_;
    std::vector<std::shared_ptr<PickerWheel>> wheels_;
};

}  // namespace kit
