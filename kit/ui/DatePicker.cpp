/*
 * Shows a date as picker wheels, one per field the mode needs, and turns wheel spins back into a
 * date. showDate splits the date into fields, works out the year range and moves each wheel to its
 * row. wheelDidSpin reads the rows back into fields, rebuilds the date by formatting and parsing
 * it, and hands it to pickDate.
 */
#include "kit/ui/DatePicker.h"

#include <algorithm>
#include <cstdio>

#include "kit/base/Dates.h"
#include "kit/base/WallClock.h"

namespace kit {

namespace {
constexpr int kYearsAround = 100;
constexpr const char* kPattern = "yyyy-MM-dd HH:mm";

std::string text(const char* format, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Formats the date with a single-field pattern such as "MM" and reads the digits back as an int.
int number(double date, const char* pattern) {
    return std::stoi(formatDate(date, pattern));
}
}  // namespace

DatePicker::Parts DatePicker::partsOf(double date) {
    return {number(date, "yyyy"), number(date, "MM"), number(date, "dd"), number(date, "HH"),
            number(date, "mm")};
}

double DatePicker::dateOf(const Parts& parts) {
    // Tries the day and then each earlier day down to 28. For 31 February 2023, if parseDate
    // rejects 31, 30 and 29, it returns the 28th. A day of 28 or less is tried once, and 0 comes
    // back if nothing parses.
    for (int day = parts.day; day >= std::min(parts.day, 28); --day) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", parts.year, parts.month, day,
                      parts.hour, parts.minute);
        if (auto date = parseDate(buffer, kPattern)) return *date;
    }
    return 0;
}

DatePicker::DatePicker() : date_(WallClock::now()), wheels_(std::make_shared<PickerView>()) {
    // The wheel callbacks call fields() each time, so a change of mode changes the wheels'
    // component and row counts.
    wheels_->numberOfComponents = [this] { return int(fields().size()); };
    wheels_->numberOfRowsInComponent = [this](int component) { return rowCount(fields()[component]); };
    wheels_->titleForRow = [this](int row, int component) { return rowTitle(fields()[component], row); };
    wheels_->onSelect = [this](int, int) { wheelDidSpin(); };
    addSubview(wheels_);
    showDate();
}

DatePicker::DatePicker(const Rect& frame) : DatePicker() {
    setFrame(frame);
}

void DatePicker::setMode(DatePickerMode mode) {
    mode_ = mode;
    showDate();
}

void DatePicker::setDate(double secondsSince1970, bool) {
    date_ = clamped(secondsSince1970);
    showDate();
}

void DatePicker::setMinimumDate(std::optional<double> date) {
    minimumDate_ = date;
    // Setting the date again re-clamps the current date to the new limit and recomputes the year
    // wheel's range.
    setDate(date_);
}

void DatePicker::setMaximumDate(std::optional<double> date) {
    maximumDate_ = date;
    setDate(date_);
}

void DatePicker::setMinuteInterval(int minutes) {
    minuteInterval_ = std::clamp(minutes, 1, 30);
    showDate();
}

void DatePicker::pickDate(double secondsSince1970) {
    setDate(secondsSince1970);
    sendActions(ControlEvent::ValueChanged);
}

double DatePicker::clamped(double date) const {
    // The minimum is applied first, so when the minimum lies after the maximum, the maximum wins.
    if (minimumDate_) date = std::max(date, *minimumDate_);
    if (maximumDate_) date = std::min(date, *maximumDate_);
    return date;
}

std::vector<DatePicker::Field> DatePicker::fields() const {
    switch (mode_) {
        case DatePickerMode::Time:
            return {Field::Hour, Field::Minute};
        case DatePickerMode::Date:
            return {Field::Year, Field::Month, Field::Day};
        case DatePickerMode::DateAndTime:
            break;
    }
    return {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute};
}

int DatePicker::rowCount(Field field) const {
    switch (field) {
        case Field::Year:
            // With no limits around a date in 2024, the range is 1924 to 2124, which is 201 rows.
            return lastYear_ - firstYear_ + 1;
        case Field::Month:
            return 12;
        case Field::Day:
            return 31;
        case Field::Hour:
            return 24;
        case Field::Minute:
            return 60 / minuteInterval_;
    }
    return 0;
}

int DatePicker::rowFor(Field field, const Parts& parts) const {
    switch (field) {
        case Field::Year:
            return parts.year - firstYear_;
        case Field::Month:
            return parts.month - 1;
        case Field::Day:
            return parts.day - 1;
        case Field::Hour:
            return parts.hour;
        case Field::Minute:
            // Rounds the minute down to its row: minute 52 with an interval of 7 is row 7, shown
            // as 49.
            return parts.minute / minuteInterval_;
    }
    return 0;
}

void DatePicker::applyRow(Field field, int row, Parts& parts) const {
    switch (field) {
        case Field::Year:
            parts.year = firstYear_ + row;
            break;
        case Field::Month:
            parts.month = row + 1;
            break;
        case Field::Day:
            parts.day = row + 1;
            break;
        case Field::Hour:
            parts.hour = row;
            break;
        case Field::Minute:
            parts.minute = row * minuteInterval_;
            break;
    }
}

std::string DatePicker::rowTitle(Field field, int row) const {
    Parts parts{};
    applyRow(field, row, parts);
    switch (field) {
        case Field::Year:
            return text("%d年", parts.year);
        case Field::Month:
            return text("%d月", parts.month);
        case Field::Day:
            return text("%d日", parts.day);
        case Field::Hour:
            return text("%02d", parts.hour);
        case Field::Minute:
            return text("%02d", parts.minute);
    }
    return {};
}

void DatePicker::showDate() {
    Parts parts = partsOf(date_);
    // Without a limit, the year wheel spans kYearsAround years on each side of the shown date, so
    // it is re-centred every time the date changes.
    firstYear_ = minimumDate_ ? number(*minimumDate_, "yyyy") : parts.year - kYearsAround;
    lastYear_ = maximumDate_ ? number(*maximumDate_, "yyyy") : parts.year + kYearsAround;
    auto all = fields();
    for (int component = 0; component < int(all.size()); ++component)
        wheels_->selectRow(rowFor(all[component], parts), component, false);
    setNeedsLayout();
}

void DatePicker::wheelDidSpin() {
    // Starts from the current date so that fields without a wheel in this mode, such as the date
    // in Time mode, keep their values.
    Parts parts = partsOf(date_);
    auto all = fields();
    for (int component = 0; component < int(all.size()); ++component)
        applyRow(all[component], wheels_->selectedRowInComponent(component), parts);
    // pickDate goes through setDate, which calls showDate, so a date moved by clamping snaps the
    // wheels back to it.
    pickDate(dateOf(parts));
}

void DatePicker::layoutSubviews() {
    wheels_->setFrame(bounds());
}

}  // namespace kit
