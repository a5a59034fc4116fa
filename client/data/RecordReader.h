#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/AnswerValue.h"
#include "client/data/CheckedInteger.h"
#include "client/data/Money.h"
#include "client/data/ValueShape.h"
#include "kit/base/Object.h"

namespace qb {

// A price in whole cents, read as Money reads one.
struct Cents {
    CheckedInteger value;
    friend bool operator==(const Cents&, const Cents&) = default;
    // As money, "￥12.34", or "unreadable".
    friend std::ostream& operator<<(std::ostream& out, const Cents& cents) {
        if (!cents.value.value()) return out << cents.value;
        return out << "￥" << Money::yuan(*cents.value.value());
    }
};

// The answer of a call whose payload nobody reads.
struct NoPayload {};

// What a record does with a JSON null: empty the member (0, the empty text, none), or store the empty
// text in a member that may be missing.
enum class NullValue { Skip, EmptyText };

template <typename Record>
class RecordFields;

// Reads one value into a member by the member's type: a text, an id or a kind (long long), a count
// (CheckedInteger), a decimal, a price (Cents), a value kept as sent (nlohmann::json), a nested record
// (a type with `kFields`) and lists of them. Every record and every answer is read through these.
inline void readInto(std::string& member, const AnswerValue& value) {
    member = value.text();
}
inline void readInto(long long& member, const AnswerValue& value) {
    member = value.integer();
}
inline void readInto(int& member, const AnswerValue& value) {
    member = value.clampedInt();
}
inline void readInto(CheckedInteger& member, const AnswerValue& value) {
    member = value.checkedInteger();
}
inline void readInto(double& member, const AnswerValue& value) {
    member = value.decimal();
}
inline void readInto(float& member, const AnswerValue& value) {
    member = value.singleDecimal();
}
inline void readInto(Cents& member, const AnswerValue& value) {
    member.value = value.cents();
}
inline void readInto(nlohmann::json& member, const AnswerValue& value) {
    member = value.toJson();
}
inline void readInto(NoPayload&, const AnswerValue&) {}
template <typename Record>
requires requires {
    Record::kFields;
}
void readInto(Record& member, const AnswerValue& value);
template <typename Element>
void readInto(std::vector<Element>& member, const AnswerValue& value);
template <typename Value>
void readInto(std::optional<Value>& member, const AnswerValue& value);
template <typename Element>
void readInto(std::optional<std::vector<Element>>& member, const AnswerValue& value);
template <typename Record>
void readInto(std::shared_ptr<Record>& member, const AnswerValue& value);

// The shapes of the values above (ValueShape.h): ids, kinds, counts, decimals and prices alike read a
// number or a text that writes one; a value kept as sent, or not read, takes any value.
inline ValueShape shapeOf(TypeTag<std::string>) {
    return {ValueShape::Kind::Text};
}
template <typename Value>
concept ReadAsNumber =
    std::is_arithmetic_v<Value> || std::is_same_v<Value, CheckedInteger> || std::is_same_v<Value, Cents>;
template <ReadAsNumber Value>
ValueShape shapeOf(TypeTag<Value>) {
    return {ValueShape::Kind::Number};
}
inline ValueShape shapeOf(TypeTag<nlohmann::json>) {
    return {};
}
inline ValueShape shapeOf(TypeTag<NoPayload>) {
    return {};
}
template <typename Record>
requires requires {
    Record::kFields;
}
ValueShape shapeOf(TypeTag<Record>);
template <typename Element>
ValueShape shapeOf(TypeTag<std::vector<Element>>) {
    return listShapeOf<Element>();
}
template <typename Value>
ValueShape shapeOf(TypeTag<std::optional<Value>>) {
    return shapeFor<Value>();
}
template <typename Record>
ValueShape shapeOf(TypeTag<std::shared_ptr<Record>>) {
    return shapeFor<Record>();
}

template <typename Record>
requires requires(const Record& record, std::ostream& out) {
    Record::kFields.write(record, out);
}
std::ostream& operator<<(std::ostream& out, const Record& record);

// Writes a member's value as a record prints it (a failing test shows it so): a text in quotes, a
// list in brackets, a missing value or record as "none", anything else as it prints itself. A member
// type of its own that does not print itself has a writeValue beside its readInto.
inline void writeValue(std::ostream& out, const std::string& member) {
    out << '"' << member << '"';
}
template <typename Value>
requires requires(std::ostream& out, const Value& member) {
    out << member;
}
void writeValue(std::ostream& out, const Value& member);
template <typename Element>
void writeValue(std::ostream& out, const std::vector<Element>& member);
template <typename Value>
void writeValue(std::ostream& out, const std::optional<Value>& member);
template <typename Record>
void writeValue(std::ostream& out, const std::shared_ptr<Record>& member);

// One described member of a record: the answer's key, how its value reaches the member and what
// value that reads.
template <typename Record>
struct RecordField {
    std::string_view key;
    void (*read)(Record&, const AnswerValue&);
    void (*readNull)(Record&, NullValue);
    void (*write)(const Record&, std::ostream&);
    ValueShape (*shape)();
};

// The member `Member` of a record filled from the answer's `key`.
template <auto Member, typename Record>
constexpr RecordField<Record> recordField(std::string_view key) {
    using Value = std::remove_reference_t<decltype(std::declval<Record&>().*Member)>;
    return {key, [](Record& record, const AnswerValue& value) { readInto(record.*Member, value); },
            [](Record& record, NullValue nulls) {
                if constexpr (std::is_same_v<Value, std::string> ||
                              std::is_same_v<Value, std::optional<std::string>>)
                    if (nulls == NullValue::EmptyText) return void(record.*Member = std::string());
                record.*Member = Value{};
            },
            [](const Record& record, std::ostream& out) { writeValue(out, record.*Member); },
            &shapeFor<Value>};
}

// The one description of a record: each key of the answer, its member and (by the member's type) how
// it is read. Keys it does not name are ignored; a null empties the member, as `NullValue` says.
template <typename Record>
class RecordFields {
public:
    RecordFields(std::initializer_list<RecordField<Record>> fields, NullValue nulls = NullValue::Skip)
        : fields_(fields), nulls_(nulls) {
        std::sort(fields_.begin(), fields_.end(), [](auto& a, auto& b) { return a.key < b.key; });
    }

    // Fills `record` from an object's members in their order (of two with one key the last wins, as
    // in a JSON reader); anything but an object leaves it as it is.
    void read(Record& record, const AnswerValue& object) const {
        auto next = fields_.begin();
        object.forEachMember([&](std::string_view key, const AnswerValue& value) {
            auto field = find(key, next);
            if (field == fields_.end()) return;
            next = field + 1;
            if (value.isNull())
                field->readNull(record, nulls_);
            else
                field->read(record, value);
        });
    }

    // Each key and the shape of what it reads.
    std::vector<ValueShape::Field> shapes() const {
        std::vector<ValueShape::Field> shapes;
        for (const auto& field : fields_) shapes.push_back({field.key, field.shape});
        return shapes;
    }

    // Writes `record` as "{key: value, ...}", its fields in the order of their keys.
    void write(const Record& record, std::ostream& out) const {
        out << '{';
        for (auto field = fields_.begin(); field != fields_.end(); ++field) {
            out << (field == fields_.begin() ? "" : ", ") << field->key << ": ";
            field->write(record, out);
        }
        out << '}';
    }

private:
    using Iterator = typename std::vector<RecordField<Record>>::const_iterator;

    // The field of `key`, or end. A server writes a record's keys in one order, mostly the sorted
    // order of the table, so the field after the last one found is tried first.
    Iterator find(std::string_view key, Iterator hint) const {
        if (hint != fields_.end() && hint->key == key) return hint;
        auto field = std::lower_bound(fields_.begin(), fields_.end(), key,
                                      [](auto& field, std::string_view key) { return field.key < key; });
        return field != fields_.end() && field->key == key ? field : fields_.end();
    }

    std::vector<RecordField<Record>> fields_;
    NullValue nulls_;
};

// A member named as its key: QB_FIELD(ShopModel, shop_name) reads "shop_name" into shop_name.
#define QB_FIELD(Record, member) ::qb::recordField<&Record::member, Record>(#member)

// A nested record is read afresh, as every other member is replaced by what it reads: of two members
// with one key the last wins whole, as a JSON reader keeps it, rather than the two being merged.
template <typename Record>
requires requires {
    Record::kFields;
}
void readInto(Record& member, const AnswerValue& value) {
    member = Record{};
    Record::kFields.read(member, value);
}

// A record reads the keys of its table, and those its own reader reads beside them (`kKeysReadByHand`,
// listed by the reader).
template <typename Record>
requires requires {
    Record::kFields;
}
ValueShape shapeOf(TypeTag<Record>) {
    return {ValueShape::Kind::Record, nullptr,
            [] {
                auto shapes = Record::kFields.shapes();
                if constexpr (requires { Record::kKeysReadByHand; })
                    shapes.insert(shapes.end(), Record::kKeysReadByHand.begin(),
                                  Record::kKeysReadByHand.end());
                return shapes;
            },
            &typeid(Record)};
}

// readInto() for a value made just now: a record is read straight through its fields, as there is
// nothing to start afresh (a list's records, every answer).
template <typename Value>
void readIntoNew(Value& made, const AnswerValue& value) {
    if constexpr (requires { Value::kFields; })
        Value::kFields.read(made, value);
    else
        readInto(made, value);
}

// A record prints as its class and fields, `ShopModel{shop_id: 12, shop_name: "..."}`.
template <typename Record>
requires requires(const Record& record, std::ostream& out) {
    Record::kFields.write(record, out);
}
std::ostream& operator<<(std::ostream& out, const Record& record) {
    out << kit::className(typeid(Record));
    Record::kFields.write(record, out);
    return out;
}

// A new shared record read through its fields, where a record's own `initWithDictionary` starts.
template <typename Record>
std::shared_ptr<Record> readShared(const AnswerValue& value) {
    auto record = std::make_shared<Record>();
    readIntoNew(*record, value);
    return record;
}

template <typename Element>
void readInto(std::vector<Element>& member, const AnswerValue& value) {
    member.clear();
    auto elements = value.elements();
    member.reserve(elements.size());
    for (auto& element : elements) readIntoNew(member.emplace_back(), element);
}

// A value that may be missing: none when the answer has no such key (or, by default, a null).
template <typename Value>
void readInto(std::optional<Value>& member, const AnswerValue& value) {
    readIntoNew(member.emplace(), value);
}

// None when the value is not a list.
template <typename Element>
void readInto(std::optional<std::vector<Element>>& member, const AnswerValue& value) {
    if (!value.isArray()) return void(member.reset());
    readInto(member.emplace(), value);
}

// A shared record: made by its own `initWithDictionary` when it has one (a record that works out
// values of its own once read), else read through its fields.
template <typename Record>
void readInto(std::shared_ptr<Record>& member, const AnswerValue& value) {
    if constexpr (requires { Record::initWithDictionary(value); })
        member = Record::initWithDictionary(value);
    else
        member = readShared<Record>(value);
}

template <typename Value>
requires requires(std::ostream& out, const Value& member) {
    out << member;
}
void writeValue(std::ostream& out, const Value& member) {
    out << member;
}

template <typename Element>
void writeValue(std::ostream& out, const std::vector<Element>& member) {
    out << '[';
    for (auto element = member.begin(); element != member.end(); ++element) {
        out << (element == member.begin() ? "" : ", ");
        writeValue(out, *element);
    }
    out << ']';
}

template <typename Value>
void writeValue(std::ostream& out, const std::optional<Value>& member) {
    if (!member) return void(out << "none");
    writeValue(out, *member);
}

template <typename Record>
void writeValue(std::ostream& out, const std::shared_ptr<Record>& member) {
    if (!member) return void(out << "none");
    writeValue(out, *member);
}

// A whole answer (or one value of it) read as `Answer`.
template <typename Answer>
Answer readAnswer(const AnswerValue& value) {
    Answer answer{};
    readIntoNew(answer, value);
    return answer;
}

}  // namespace qb
