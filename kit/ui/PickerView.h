#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Label.h"

namespace kit {

// Spinning wheels (components) of rows, each with one selected row shown in the middle. Rows and
// titles come from the callbacks; a tap on a row above or below the middle selects it, as a spin
// would, and reports it through onSelect. Selecting from code reports nothing.
class PickerView : public View {
public:
    static constexpr int kNoRow = -1;
    static constexpr double kRowHeight = 32;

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
    void selectRow(int row, int component, bool animated);
    // A tap on a row (the host's and tests' way to spin a wheel): selects and reports it.
    bool tapRow(int row, int component);
    // A tap on the row titled `title` in any component.
    bool tapRowWithTitle(const std::string& title);

    Rect componentRect(int component) const;
    // Where `row` is shown, or an empty rectangle when it is out of sight.
    Rect rowRect(int row, int component) const;

    void touchesEnded(const Touch& touch) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override { return {size.width, 216}; }
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    // Rows shown above and below the selected one.
    int rowsAround() const;
    int clampedRow(int row, int component) const;
    // The selected row as stored (rows may since have changed).
    int storedSelection(int component) const;

    std::vector<int> selected_;
    std::vector<std::shared_ptr<Label>> rowLabels_;
};

}  // namespace kit
