/*
 * Formats and parses dates with ICU formatters in Chinese, strict about input, in one app-wide
 * time zone held by name under a mutex. Each thread caches a formatter per pattern and zone, so
 * after a zone change the next call on any thread builds new formatters while the old ones stay
 * cached.
 */
#include "kit/base/Dates.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "kit/base/Log.h"

namespace kit {

namespace {

std::mutex zoneMutex;
std::string zoneName = "Asia/Shanghai";

std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const std::string& pattern, const std::string& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                             icu::Locale("zh_CN"), status);
    if (U_FAILURE(status)) {
        log("Dates: bad pattern \"" + pattern + "\": " + u_errorName(status));
        return nullptr;
    }
    // adoptTimeZone takes ownership of the zone, and an unrecognized name yields ICU's unknown
    // zone with a GMT offset.
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    formatter->setLenient(false);
    return formatter;
}

// The formatter of a pattern in the current time zone, made once per thread (making one costs far more
// than using it, and ICU formatters are not safe to share between threads); null for a bad pattern.
icu::SimpleDateFormat* formatterFor(const std::string& pattern) {
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::SimpleDateFormat>> made;
    auto key = std::make_pair(pattern, timeZoneName());
    auto at = made.find(key);
    // A bad pattern is cached as null too, so it is logged once per thread, pattern and zone.
    if (at == made.end()) at = made.emplace(key, makeFormatter(pattern, key.second)).first;
    return at->second.get();
}

}  // namespace

std::string timeZoneName() {
    std::lock_guard lock(zoneMutex);
    return zoneName;
}

void setTimeZoneName(const std::string& name) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    if (*zone == icu::TimeZone::getUnknown()) log("Dates: unknown time zone \"" + name + "\", using GMT");
    std::lock_guard lock(zoneMutex);
    // The name is kept even when unknown, so timeZoneName() returns it as given.
    zoneName = name;
}

std::string formatDate(double secondsSince1970, const std::string& pattern) {
    auto* formatter = formatterFor(pattern);
    if (!formatter) return {};
    icu::UnicodeString text;
    // ICU counts milliseconds, hence the factor of 1000 here and the division in parseDate.
    formatter->format(secondsSince1970 * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

std::optional<double> parseDate(const std::string& text, const std::string& pattern) {
    auto* formatter = formatterFor(pattern);
    if (!formatter) return std::nullopt;
    const auto input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    UDate date = formatter->parse(input, position);
    // Both the error index and a stop at the full length are checked, so a valid date followed by
    // one extra character stops short of the end and gives nothing.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return date / 1000.0;
}

}  // namespace kit
