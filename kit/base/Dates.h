#pragma once

#include <optional>
#include <string>

namespace kit {

// Dates are seconds since 1970. Patterns are the platform's date patterns ("yyyy-MM-dd HH:mm:ss",
// "MM-dd", "HH:mm", "yyyy年MM月dd日"), read in the app's time zone with Chinese names of days and months.

// The app's time zone by its name, "Asia/Shanghai" unless set; an unknown name becomes GMT.
std::string timeZoneName();
void setTimeZoneName(const std::string& name);

// The date as text, or empty when the pattern is not valid.
std::string formatDate(double secondsSince1970, const std::string& pattern);
// The date that the whole of `text` gives, or nothing when it does not match the pattern.
[[nodiscard]] std::optional<double> parseDate(const std::string& text, const std::string& pattern);

}  // namespace kit
