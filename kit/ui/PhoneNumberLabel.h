#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/Label.h"

namespace kit {

// A phone number found in a text: where it stands (bytes of the UTF-8 text, and UTF-16 units as
// attributes count) and the number as written.
struct PhoneNumberMatch {
    std::size_t offset = 0;
    std::size_t size = 0;
    TextRange range;
    std::string number;
    bool operator==(const PhoneNumberMatch&) const = default;
};

// A label that finds the phone numbers in its text (mobile numbers, landlines with their area code,
// 400 and 800 hotlines), draws them in the link colour and reports a tap on one. Digits inside a web
// address or inside a longer run of digits are no phone number.
class PhoneNumberLabel : public Label {
public:
    static const Color kLinkColor;

    static std::vector<PhoneNumberMatch> findPhoneNumbers(std::string_view text);

    explicit PhoneNumberLabel(const Rect& frame = {});

    // Label's setters, with the numbers found again and coloured.
    void setText(std::string text);
    void setAttributedText(AttributedString text);

    const std::vector<PhoneNumberMatch>& phoneNumbers() const { return numbers_; }
    // The number drawn under `point` (own coordinates), if any.
    std::optional<std::string> phoneNumberAt(Point point) const;

    // Told the number the finger tapped.
    std::function<void(const std::string& number)> onPhoneNumberTapped;

private:
    // The number a piece of a laid-out line shows; `cursor` walks the text along the pieces.
    std::optional<std::string> numberOfSegment(const TextSegment& segment, std::size_t& cursor) const;

    std::vector<PhoneNumberMatch> numbers_;
};

}  // namespace kit
