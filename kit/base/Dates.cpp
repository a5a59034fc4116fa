#include "kit/base/Dates.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <mutex>

#include "kit/base/Log.h"

namespace kit {

namespace {

std::mutex zoneMutex;
std::string zoneName = "Asia/Shanghai";

// A new formatter per call: ICU formatters are not safe to share between threads.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                             icu::Locale("zh_CN"), status);
    if (U_FAILURE(status)) {
        log("Dates: bad pattern \"" + pattern + "\": " + u_errorName(status));
        return nullptr;
    }
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneName())));
    formatter->setLenient(false);
    return formatter;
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
    zoneName = name;
}

std::string formatDate(double secondsSince1970, const std::string& pattern) {
    auto formatter = makeFormatter(pattern);
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(secondsSince1970 * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

std::optional<double> parseDate(const std::string& text, const std::string& pattern) {
    auto formatter = makeFormatter(pattern);
    if (!formatter) return std::nullopt;
    const auto input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    UDate date = formatter->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return date / 1000.0;
}

}  // namespace kit
