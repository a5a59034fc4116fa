#pragma once

#include <string>

namespace qb {

// How phoneCall dials.
constexpr unsigned kPhoneCallIfMobileNumber = 136;  // only a mobile number
constexpr unsigned kPhoneCallAtOnce = 137;          // whatever the text is

// Whether the whole text is a mainland mobile number: 11 digits beginning 13, 15 (not 154) or 18,
// or 10 digits beginning 18.
bool isMobileNumber(const std::string& text);
// Whether the phone can dial ("tel://" opens).
bool isCallPhoneAvilable();
// Dials "tel://" + the number when the phone can, as `kind` allows; another kind does nothing.
void phoneCall(const std::string& number, unsigned kind);

}  // namespace qb
