#pragma once

#include "client/core/AnswerValue.h"
#include "client/core/RecordReader.h"

namespace qb {

// An answer whose "data" the server sends as null to say "nothing", which some pages treat apart
// from any value read as `Answer` (an empty list, a value of another kind).
template <typename Answer>
struct NullableAnswer {
    bool isNull = false;
    Answer answer{};  // read only when not null
};

template <typename Answer>
void readInto(NullableAnswer<Answer>& member, const AnswerValue& value) {
    member.isNull = value.isNull();
    if (!member.isNull) readInto(member.answer, value);
}

}  // namespace qb
