#pragma once

#include <optional>

#include "client/core/AnswerValue.h"
#include "client/core/RecordReader.h"

namespace qb {

// An answer a page reads only when the server sent a dictionary: none for anything else, which
// such pages ignore.
template <typename Answer>
struct ObjectAnswer {
    std::optional<Answer> object;
};

template <typename Answer>
void readInto(ObjectAnswer<Answer>& member, const AnswerValue& value) {
    if (value.isObject()) readInto(member.object.emplace(), value);
}

}  // namespace qb
