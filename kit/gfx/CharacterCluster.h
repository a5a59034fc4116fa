#pragma once

#include <cstddef>
#include <vector>

#include "kit/gfx/Utf8.h"

namespace kit {

// A user-perceived character (a grapheme cluster): a base character and what joins it, such as
// combining marks, a variation selector, a skin tone, emoji joined by zero-width joiners into one
// (a family), or the two letters of a flag. Text is measured, broken into lines, drawn and edited a
// cluster at a time, so that nothing comes between its parts.
struct CharacterCluster {
    std::size_t first = 0;  // the index of its first character among the decoded ones
    std::size_t count = 1;  // how many characters it holds

    std::size_t end() const { return first + count; }
};

// The clusters of decoded text in order; together they hold every character once.
std::vector<CharacterCluster> clustersOf(const std::vector<DecodedChar>& chars);

// Whether the cluster is drawn as one colour emoji: its base is an emoji, or it asks for the emoji
// style of a character that has one ("❤️", "1️⃣").
bool isEmojiCluster(const std::vector<DecodedChar>& chars, CharacterCluster cluster);

}  // namespace kit
