#pragma once

#include <memory>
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

// An answer a page reads only when it is an object: `record` stays null for anything else.
template <typename Record>
struct ObjectAnswer {
    std::shared_ptr<Record> record;
};

template <typename Record>
void readInto(ObjectAnswer<Record>& answer, const AnswerValue& value) {
    if (value.isObject()) readInto(answer.record, value);
}

}  // namespace qb
