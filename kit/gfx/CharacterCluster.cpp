#include "kit/gfx/CharacterCluster.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "kit/gfx/CharacterClass.h"

namespace kit {

namespace {

constexpr char32_t kEmojiStyle = 0xFE0F;

// A character that joins neither the one before it nor the one after it. Text made of these alone
// (most text) is a cluster a character and needs no segmenting.
bool standsAlone(char32_t ch) {
    if (ch < 0x80) return ch != '\r';               // a carriage return joins the line feed after it
    if (ch >= 0x4E00 && ch <= 0x9FFF) return true;  // CJK ideographs: most text, looked up faster
    auto kind = u_getIntPropertyValue(UChar32(ch), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_OTHER || kind == U_GCB_CONTROL || kind == U_GCB_LF;
}

std::unique_ptr<icu::BreakIterator> characterBreaks() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) breaks.reset();
    return breaks;
}

}  // namespace

std::vector<CharacterCluster> clustersOf(const std::vector<DecodedChar>& chars) {
    icu::UnicodeString text;
    std::unique_ptr<icu::BreakIterator> breaks;
    auto alone = [](const DecodedChar& c) { return standsAlone(c.ch); };
    if (!std::all_of(chars.begin(), chars.end(), alone)) {
        for (const DecodedChar& c : chars) text.append(UChar32(c.ch));
        breaks = characterBreaks();
    }
    std::vector<CharacterCluster> clusters;
    clusters.reserve(chars.size());
    if (!breaks) {
        for (std::size_t i = 0; i < chars.size(); ++i) clusters.push_back({i, 1});
        return clusters;
    }
    breaks->setText(text);
    std::size_t next = 0;
    std::int32_t units = 0;
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next()) {
        std::size_t first = next;
        for (; next < chars.size() && units < end; ++next) units += U16_LENGTH(UChar32(chars[next].ch));
        clusters.push_back({first, next - first});
    }
    return clusters;
}

bool isEmojiCluster(const std::vector<DecodedChar>& chars, CharacterCluster cluster) {
    char32_t base = chars[cluster.first].ch;
    if (isEmoji(base)) return true;
    if (!u_hasBinaryProperty(UChar32(base), UCHAR_EMOJI)) return false;
    auto begin = chars.begin() + std::ptrdiff_t(cluster.first),
         end = chars.begin() + std::ptrdiff_t(cluster.end());
    return std::any_of(begin + 1, end, [](const DecodedChar& c) { return c.ch == kEmojiStyle; });
}

}  // namespace kit
