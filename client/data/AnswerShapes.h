#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"

namespace qb {

// The shapes of answers and values that pages tell apart before they read the records in them.

// A value a page both draws as the server sent it and computes with (a line's price drawn as sent
// and summed in cents, a count drawn in the stepper and added up, a distance it rounds, an id it
// compares): the text as ServerValue::text renders it, and the value read by its type, both from the
// one answer value.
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

template <typename Value>
ValueShape shapeOf(TypeTag<Shown<Value>>) {
    return shapeFor<Value>();
}

// As sent, then as read: `"12.5" (￥12.50)`.
template <typename Value>
void writeValue(std::ostream& out, const Shown<Value>& member) {
    writeValue(out, member.text);
    out << " (";
    writeValue(out, member.value);
    out << ')';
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

inline void writeValue(std::ostream& out, const ShownText& member) {
    writeValue(out, member.text);
    if (!member.isText) out << " (no text)";
}

inline ValueShape shapeOf(TypeTag<ShownText>) {
    return {ValueShape::Kind::Text};
}

// A text drawn only when the server sent it as a text: a number or anything else reads as empty, as
// the cart shows no name part and no activity badge for them.
struct SentText {
    std::string text;
};

inline void readInto(SentText& member, const AnswerValue& value) {
    member.text = value.isText() ? value.text() : std::string();
}

inline void writeValue(std::ostream& out, const SentText& member) {
    writeValue(out, member.text);
}

inline ValueShape shapeOf(TypeTag<SentText>) {
    return {ValueShape::Kind::TextOnly};
}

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

template <typename Answer>
ValueShape shapeOf(TypeTag<NullableAnswer<Answer>>) {
    return shapeFor<Answer>();
}

// A list answer: the list, or none when the answer is no list; a null (the server's "nothing to
// show", which pages announce) is told apart from any other value that is no list.
template <typename Element>
using ListAnswer = NullableAnswer<std::optional<std::vector<Element>>>;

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

// An object, whatever its record reads of it.
template <typename Record>
ValueShape shapeOf(TypeTag<ObjectAnswer<Record>>) {
    auto shape = shapeFor<Record>();
    if (shape.kind != ValueShape::Kind::Record) return {ValueShape::Kind::Record};
    return shape;
}

// The answer of a call that reports only whether it was done: {"msg": "ok"}.
struct MessageAnswer {
    static const RecordFields<MessageAnswer> kFields;

    bool isOk() const { return msg == "ok"; }

    std::string msg;
};

}  // namespace qb
