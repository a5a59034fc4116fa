#include "kit/ui/TextInput.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "kit/gfx/Utf8.h"

namespace kit {

namespace {
// The byte offset of a UTF-16 position, clamped to the text.
std::size_t byteOffsetOf(std::string_view utf8, std::size_t utf16Position) {
    for (auto& decoded : decodeUtf8(utf8))
        if (decoded.utf16Offset >= utf16Position) return decoded.byteOffset;
    return utf8.size();
}
}  // namespace

TextRange insertionRange(std::string_view utf8) {
    return {utf16Length(utf8), 0};
}

TextRange lastCharacterRange(std::string_view utf8) {
    auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int(utf8.size())));
    if (text.isEmpty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::size_t end = std::size_t(text.length());
    if (U_FAILURE(status)) return {end - 1, 1};
    characters->setText(text);
    auto start = std::size_t(std::max(0, characters->preceding(int(end))));
    return {start, end - start};
}

std::string replacingRange(std::string_view utf8, TextRange range, std::string_view replacement) {
    std::size_t begin = byteOffsetOf(utf8, range.location);
    std::size_t end = byteOffsetOf(utf8, range.location + range.length);
    std::string result(utf8.substr(0, begin));
    result += replacement;
    result += utf8.substr(end);
    return result;
}

std::string maskedText(std::string_view utf8) {
    std::string dots;
    for (std::size_t i = 0, n = decodeUtf8(utf8).size(); i < n; ++i) dots += "•";
    return dots;
}

}  // namespace kit
