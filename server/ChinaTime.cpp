/*
 * Formats a time point as China Standard Time text. It shifts UTC by eight hours and splits the
 * result into a calendar date and a time of day; digits strips that text down to its digits.
 */
#include "server/ChinaTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace demo {

std::string ChinaTime::text(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Flooring to seconds drops fractions, so hh_mm_ss never shows subseconds. For example,
    // 16:30:00 UTC becomes 00:30:00 of the next day.
    auto local = floor<seconds>(when) + hours(8);
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss time{local - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}

std::string ChinaTime::digits(std::chrono::system_clock::time_point when) {
    auto written = text(when);
    // Leaves 14 digits, since the dashes, space and colons of "yyyy-MM-dd HH:mm:ss" go.
    std::erase_if(written, [](unsigned char c) { return !std::isdigit(c); });
    return written;
}

}  // namespace demo
