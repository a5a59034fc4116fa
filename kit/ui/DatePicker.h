#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/Control.h"
#include "kit/ui/PickerView.h"

namespace kit {

enum class DatePickerMode { Time, Date, DateAndTime };

// Wheels for a date (seconds since 1970, read in the app's time zone). The date always lies
// between the minimum and the maximum when they are set. A spin of a wheel (or pickDate, the host's
// way to choose) clamps the chosen date and sends ValueChanged; setting the date from code does not.
class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(const Rect& frame);

    DatePickerMode mode() const { return mode_; }
    void setMode(DatePickerMode mode);
    double date() const { return date_; }
    void setDate(double secondsSince1970, bool animated = false);
    std::optional<double> minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<double> date);
    // Minutes between the rows of the minute wheel.
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int minutes);

    // A choice made as a user would: clamped, shown, and reported with ValueChanged.
    void pickDate(double secondsSince1970);

    PickerView& wheels() const { return *wheels_; }

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override { return {size.width, 216}; }

private:
    enum class Field { Year, Month, Day, Hour, Minute };
    struct Parts {
        int year, month, day, hour, minute;
    };

    static Parts partsOf(double date);
    // The date of the parts; a day past the end of its month becomes the month's last day.
    static double dateOf(const Parts& parts);
    std::vector<Field> fields() const;
    int rowCount(Field field) const;
    // The row of `field` that shows `parts`, and the value a row stands for.
    int rowFor(Field field, const Parts& parts) const;
    void applyRow(Field field, int row, Parts& parts) const;
    std::string rowTitle(Field field, int row) const;
    double clamped(double date) const;
    void showDate();
    void wheelDidSpin();

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_;
    std::optional<double> minimumDate_;
    std::optional<double> maximumDate_;
    int minuteInterval_ = 1;
    // The year wheel's range, worked out when the date or its limits change.
    int firstYear_ = 0;
    int lastYear_ = 0;
    std::shared_ptr<PickerView> wheels_;
};

}  // namespace kit
