/*
 * Checks texts against mobile number patterns and dials through the application's URL opener.
 */
#include "client/toolbox/Telephone.h"

#include <algorithm>
#include <regex>

#include "kit/ui/Application.h"

namespace qb {

namespace {

const std::regex kMobilePatterns[] = {
    std::regex(R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)"),
    std::regex(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[2378])\d)\d{7}$)"),
    std::regex(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)"),
    std::regex(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)"),
    std::regex(R"(^18[0-9]\d{7,8}$)"),
};

}  // namespace

bool isMobileNumber(const std::string& text) {
    // A text is accepted when any one pattern matches it from start to end.
    return std::ranges::any_of(kMobilePatterns,
                               [&](const std::regex& pattern) { return std::regex_match(text, pattern); });
}

bool isCallPhoneAvilable() {
    return kit::Application::shared().openURL("tel://");
}

void phoneCall(const std::string& number, unsigned kind) {
    if (!isCallPhoneAvilable()) return;
    // Any kind other than the two constants leaves dial false, so nothing is dialed.
    bool dial = kind == kPhoneCallAtOnce || (kind == kPhoneCallIfMobileNumber && isMobileNumber(number));
    if (dial) kit::Application::shared().openURL("tel://" + number);
}

}  // namespace qb
