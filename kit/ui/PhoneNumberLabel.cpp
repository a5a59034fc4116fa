/*
 * Scans plain text with a regular expression and keeps a match only when no digit touches it and
 * it does not overlap a web address. Each kept number records its byte position, its UTF-16 range
 * and its text. setAttributedText stores these matches and colours them before handing the text to
 * Label. A tap recognizer begins only over a number and reports the number found there. Hit
 * testing lays the text out again, walks each line's segments and maps every segment back into the
 * text with a cursor that only moves forward.
 */
#include "kit/ui/PhoneNumberLabel.h"

#include <algorithm>
#include <regex>

#include "kit/base/Utf16.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace kit {

namespace {

// Hotlines (400/800 and seven digits), landlines (area code and seven or eight digits, an optional
// extension) and mobile numbers (an optional country code), each with the usual separators.
const std::regex kPhonePattern(R"([48]00[- ]?\d{3}[- ]?\d{4})"
                               R"(|(?:\(0\d{2,3}\)|0\d{2,3}-?)\d{7,8}(?:-\d{1,4})?)"
                               R"(|(?:\+?86[- ]?)?1[3-9]\d[- ]?\d{4}[- ]?\d{4})");
// A web address runs from its scheme or "www." to the first blank or non-ASCII character.
const std::regex kWebAddressPattern(R"((?:[A-Za-z][A-Za-z0-9+.-]*://|www\.)[!-~]+)", std::regex::icase);

// The ellipsis as its UTF-8 bytes, so its size counts bytes.
constexpr std::string_view kEllipsis = "…";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct ByteRange {
    std::size_t begin, end;
};

std::vector<ByteRange> webAddresses(std::string_view text) {
    std::vector<ByteRange> found;
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), kWebAddressPattern), end; it != end;
         ++it)
        found.push_back({std::size_t(it->position()), std::size_t(it->position() + it->length())});
    return found;
}

bool overlaps(const std::vector<ByteRange>& ranges, std::size_t begin, std::size_t end) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const ByteRange& r) { return begin < r.end && r.begin < end; });
}

// A number must stand on its own: no digit right before or after it.
bool standsAlone(std::string_view text, std::size_t begin, std::size_t end) {
    // A match with a digit directly before it or directly after it is part of a longer run of
    // digits and is refused.
    return (begin == 0 || !isDigit(text[begin - 1])) && (end >= text.size() || !isDigit(text[end]));
}

}  // namespace

const Color PhoneNumberLabel::kLinkColor = Color::rgb(0, 0.478, 1);

std::vector<PhoneNumberMatch> PhoneNumberLabel::findPhoneNumbers(std::string_view text) {
    std::vector<PhoneNumberMatch> numbers;
    auto links = webAddresses(text);
    std::size_t from = 0;
    std::cmatch match;
    while (from < text.size() &&
           std::regex_search(text.data() + from, text.data() + text.size(), match, kPhonePattern)) {
        std::size_t begin = from + std::size_t(match.position());
        std::size_t end = begin + std::size_t(match.length());
        if (standsAlone(text, begin, end) && !overlaps(links, begin, end)) {
            // Attribute ranges count UTF-16 units: in "电话 13800138000" the number starts at byte 7
            // but at unit 3.
            TextRange range{Utf16::length(text.substr(0, begin)),
                            Utf16::length(text.substr(begin, end - begin))};
            numbers.push_back({begin, end - begin, range, std::string(text.substr(begin, end - begin))});
            // The search resumes after an accepted number, so accepted numbers never overlap.
            from = end;
        } else {
            from = begin + 1;  // a shorter number may still start inside the refused one
        }
    }
    return numbers;
}

PhoneNumberLabel::PhoneNumberLabel(const Rect& frame) : Label(frame) {
    setUserInteractionEnabled(true);
    auto tap = std::make_shared<TapGestureRecognizer>([this](TapGestureRecognizer& recognizer) {
        auto number = phoneNumberAt(recognizer.locationInView(this));
        // The number is looked up again at the tap's point; nothing is reported when the point is
        // no longer over one.
        if (number && onPhoneNumberTapped) onPhoneNumberTapped(*number);
    });
    // Touches away from the numbers stay with the views around the label.
    tap->shouldBegin = [this](GestureRecognizer& recognizer) {
        return phoneNumberAt(recognizer.locationInView(this)).has_value();
    };
    addGestureRecognizer(tap);
}

void PhoneNumberLabel::setText(std::string text) {
    // Plain text goes through this class's attributed setter, so it is scanned and coloured too.
    setAttributedText(AttributedString(std::move(text)));
}

void PhoneNumberLabel::setAttributedText(AttributedString text) {
    // Each new text replaces the earlier matches.
    numbers_ = findPhoneNumbers(text.string());
    TextAttributes link;
    link.foregroundColor = kLinkColor;
    for (const auto& number : numbers_) text.addAttributes(number.range, link);
    Label::setAttributedText(std::move(text));
}

std::optional<std::string> PhoneNumberLabel::phoneNumberAt(Point point) const {
    if (numbers_.empty() || !attributedText()) return std::nullopt;
    Rect box = textRect();
    double y = box.y();
    std::size_t cursor = 0;
    for (const auto& line : attributedText()->layout(textStyle())) {
        double left = alignedX(line.width, box, line.alignment);
        bool onLine = point.y >= y && point.y < y + line.height;
        for (const auto& segment : line.segments) {
            // Every segment is mapped, even on lines above the point, so the cursor moves through
            // the text in step with the layout.
            auto number = numberOfSegment(segment, cursor);
            if (onLine && point.x >= left + segment.x && point.x < left + segment.x + segment.width)
                return number;
        }
        // The next line starts below this one's height plus its line spacing.
        y += line.height + line.lineSpacing;
    }
    return std::nullopt;
}

std::optional<std::string> PhoneNumberLabel::numberOfSegment(const TextSegment& segment,
                                                             std::size_t& cursor) const {
    std::string_view piece = segment.text;
    // A truncated line ends in an ellipsis the text does not have.
    if (piece.ends_with(kEllipsis)) piece.remove_suffix(kEllipsis.size());
    if (piece.empty()) return std::nullopt;
    // Searching from the cursor picks the right occurrence when the same piece appears more than
    // once.
    std::size_t at = text().find(piece, cursor);
    if (at == std::string::npos) return std::nullopt;
    cursor = at + piece.size();
    for (const auto& number : numbers_)
        if (at < number.offset + number.size && number.offset < cursor) return number.number;
    return std::nullopt;
}

}  // namespace kit
