#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/RecordReader.h"

namespace qb {

// The shapes of whole answers that pages tell apart before they read the records in them.

// A list answer: the list, or none when the answer is no list; a null (the server's "nothing to
// show", which pages announce) is told apart from any other value that is no list.
template <typename Element>
struct ListAnswer {
    std::optional<std::vector<Element>> list;
    bool isNull = false;
};

template <typename Element>
void readInto(ListAnswer<Element>& answer, const AnswerValue& value) {
    answer.isNull = value.isNull();
    readInto(answer.list, value);
}

// An answer read as a record only when it is an object; null for anything else.
template <typename Record>
struct ObjectAnswer {
    std::shared_ptr<Record> record;
};

template <typename Record>
void readInto(ObjectAnswer<Record>& answer, const AnswerValue& value) {
    answer.record = nullptr;
    if (value.isObject()) readInto(answer.record, value);
}

// An answer read as a record unless it is null.
template <typename Record>
struct UnlessNull {
    std::shared_ptr<Record> record;
};

template <typename Record>
void readInto(UnlessNull<Record>& answer, const AnswerValue& value) {
    answer.record = nullptr;
    if (!value.isNull()) readInto(answer.record, value);
}

// The answer of a call that reports only whether it was done: {"msg": "ok"}.
struct MessageAnswer {
    static const RecordFields<MessageAnswer> kFields;

    bool isOk() const { return msg == "ok"; }

    std::string msg;
};

}  // namespace qb
