#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/CheckedInteger.h"

namespace qb {

// A view of one value of a server answer, read where the answer arrives. It looks either into the
// gateway's parsed bytes (an AnswerDocument) or into a JSON value the app holds (a stored value, a
// web page's message, a test's fixture); the reader functions read both alike, as ServerValue reads
// a JSON value: answers mix numbers and numeric texts for one field, so values are read by what they
// mean rather than by their JSON type. A view is only valid while what it looks into lives: records
// copy what they read and keep no view.
class AnswerValue {
public:
    AnswerValue() = default;  // null
    // A view of `value` (implicit, so that a record reads a JSON value the same way).
    AnswerValue(const nlohmann::json& value) : json_(&value) {}

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isText() const;

    // The member `key` of an object (the last of several with that key, as a JSON reader keeps); null
    // when this is no object or lacks it.
    AnswerValue operator[](std::string_view key) const;
    // The members of an object in their order; none for anything else.
    std::vector<std::pair<std::string_view, AnswerValue>> members() const;
    // Calls `visit(key, value)` for each member of an object in their order, as members() lists them
    // but without gathering them first (records are read member by member, every answer); nothing for
    // anything else.
    template <typename Visit>
    void forEachMember(Visit&& visit) const {
        visitMembers(
            [](void* context, std::string_view key, const AnswerValue& value) {
                (*static_cast<std::remove_reference_t<Visit>*>(context))(key, value);
            },
            &visit);
    }
    // The elements of a list in their order; none for anything else.
    std::vector<AnswerValue> elements() const;
    // Elements of a list or members of an object; 0 for anything else.
    std::size_t size() const;

    // The readers of every record, as ServerValue reads a JSON value (see there).
    std::string text() const;
    long long integer() const;
    [[nodiscard]] CheckedInteger checkedInteger() const;
    int clampedInt() const;
    double decimal() const;
    float singleDecimal() const;
    bool isNonEmptyText() const;
    // Whole cents, as Money reads a price.
    [[nodiscard]] CheckedInteger cents() const;

    // The value as sent, for what the app keeps or passes on as JSON.
    nlohmann::json toJson() const;

private:
    friend class AnswerDocument;
    // A document's element (simdjson's, kept by value: its document and its place on the tape)
    // without its header here.
    struct Storage {
        const void* document = nullptr;
        std::size_t index = 0;
    };
    static AnswerValue inDocument(const void* element);
    void visitMembers(void (*visit)(void* context, std::string_view key, const AnswerValue& value),
                      void* context) const;
    // A scalar of the document as a JSON value, for the readers.
    nlohmann::json scalar() const;

    const nlohmann::json* json_ = nullptr;
    Storage element_{};
    bool inDocument_ = false;
};

// The parsed bytes of one answer, which its views look into. Parsed by simdjson; what simdjson
// refuses (integers past 64 bits, every malformed body) is left to nlohmann's parser, so every body
// reads to the value and the failure it always did.
class AnswerDocument {
public:
    // Bodies nested deeper than `maxDepth` brackets are unreadable, so that a hostile body can
    // neither exhaust the stack nor stall the main thread.
    static AnswerDocument parse(std::string_view bytes, int maxDepth);

    AnswerDocument();
    AnswerDocument(AnswerDocument&&) noexcept;
    AnswerDocument& operator=(AnswerDocument&&) noexcept;
    ~AnswerDocument();

    bool isReadable() const { return readable_; }
    // The bytes of answer the parsers kept for the next answers (of this thread) are ready for.
    static std::size_t idleCapacity();
    struct Parser;  // a simdjson parser and its document
    // The whole answer; null when unreadable. Valid while this document lives (moves keep it).
    AnswerValue root() const { return root_; }

private:
    std::unique_ptr<Parser> parser_;
    std::unique_ptr<nlohmann::json> fallback_;
    AnswerValue root_;
    bool readable_ = false;
};

}  // namespace qb
