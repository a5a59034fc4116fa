#pragma once

#include <string>

#include "client/core/RecordReader.h"

namespace qb {

// A value a page both draws as the server sent it and computes with (a line's price drawn as sent
// and summed in cents, a count drawn in the stepper and added up): the text as ServerValue::text
// renders it, and the value read by its type, both from the one answer value.
template <typename Value>
struct Shown {
    std::string text;
    Value value{};
};

template <typename Value>
void readInto(Shown<Value>& member, const AnswerValue& value) {
    member.text = value.text();
    readInto(member.value, value);
}

// A text drawn only when the server sent it as a text: a number or anything else reads as empty, as
// the cart shows no name part and no activity badge for them.
struct SentText {
    std::string text;
};

inline void readInto(SentText& member, const AnswerValue& value) {
    member.text = value.isText() ? value.text() : std::string();
}

}  // namespace qb
