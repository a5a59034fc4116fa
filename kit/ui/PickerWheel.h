#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// One wheel of a picker: a column of rows that turns under the selection band across its middle.
// The wheel follows a finger that drags it and runs on after a flick; the host's wheel turns it
// by whole rows. Wherever it comes to rest it settles on the row nearest the band and tells
// onRest. A tap on a row tells onTapRow. Which row is selected is the picker's to say: the wheel
// only shows the row it is told to.
class PickerWheel : public ScrollView {
public:
    static constexpr double kRowHeight = 32;

    PickerWheel();
    ~PickerWheel() override;

    std::function<int()> numberOfRows;
    std::function<std::string(int row)> titleForRow;
    std::function<void(int row)> onRest;
    std::function<void(int row)> onTapRow;

    // Turns the wheel to show `row` in the band; tells nobody.
    void showRow(int row, bool animated);
    // The row nearest the band, or -1 without rows.
    int rowInBand() const;
    // Asks for the rows again and fits the content to them and to the wheel's height.
    void reloadRows();

    // The host's wheel: one notch turns at least one row, and the wheel rests on a row at once.
    void scrollBy(double dx, double dy) override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void didTap(Point point) override;

private:
    class RestWatch;

    int rows() const;
    // The offset that shows `row` in the band, and the row that an offset shows there.
    double offsetFor(int row) const;
    int rowAt(double offset) const;
    bool restsOnRow() const;
    // Turns to the nearest row (animated when it is not there) and tells onRest once there.
    void settle();
    void cameToRest();
    void showRows();

    std::shared_ptr<RestWatch> restWatch_;
    bool settling_ = false;
    std::vector<std::shared_ptr<Label>> labels_;
};

}  // namespace kit
