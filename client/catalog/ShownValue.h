#pragma once

#include <string>

#include "client/core/AnswerValue.h"
#include "client/core/RecordReader.h"

namespace qb {

// A value a page draws as the server sent it (a number as its shortest decimal text) and also reads
// as `Reading` (a price it sums, a distance it rounds, an id it compares): both are read once, from
// the same value, so neither is worked out again from the other.
template <typename Reading>
struct Shown {
    std::string text;
    Reading value{};
};

template <typename Reading>
void readInto(Shown<Reading>& member, const AnswerValue& value) {
    readInto(member.text, value);
    readInto(member.value, value);
}

// A text a page draws whatever the server sent, but uses as a text (a phone it offers to call) only
// when the server sent one: a number there counts as no text.
struct ShownText {
    std::string text;
    bool isText = false;

    bool isNonEmptyText() const { return isText && !text.empty(); }
};

inline void readInto(ShownText& member, const AnswerValue& value) {
    member.text = value.text();
    member.isText = value.isText();
}

}  // namespace qb
