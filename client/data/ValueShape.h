#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

namespace qb {

// What a reader takes from an answer, by the type it reads into: the kind of value it reads as
// meant, and what a record or a list holds. Each type a record reads has one, written beside its
// `readInto` as a `shapeOf(TypeTag<Type>)`, and every field of a record carries its member's, so
// that what the app reads can be laid beside what a server sends (the call table's contract test).
struct ValueShape {
    enum class Kind {
        AnyValue,  // kept as sent, or not read at all
        Text,      // a text, or a number or a boolean read as its text
        TextOnly,  // a text; anything else reads as no text
        Number,    // a number, or a text that writes one
        Record,    // an object, read by the keys of `fields`
        List,      // a list, each element read as `element`
    };
    struct Field {
        std::string_view key;
        ValueShape (*shape)();
    };

    Kind kind = Kind::AnyValue;
    // Made when asked, since a record may hold one of its own kind (a cart line's gift).
    ValueShape (*element)() = nullptr;
    std::vector<Field> (*fields)() = nullptr;
    // The record's type, which names it in a report.
    const std::type_info* record = nullptr;
};

// Names a type to `shapeOf`, whose overloads are found by it wherever the type is declared.
template <typename Type>
struct TypeTag {};

template <typename Type>
ValueShape shapeFor() {
    return shapeOf(TypeTag<Type>{});
}

template <typename Element>
ValueShape listShapeOf() {
    return {ValueShape::Kind::List, &shapeFor<Element>};
}

}  // namespace qb
