/*
 * Parses a server answer with simdjson, and sends to nlohmann any body that simdjson refuses, that
 * may hold a -0, or whose parser could not be set to the depth. Either way root() becomes an
 * AnswerValue. An AnswerValue is either a pointer to a nlohmann value or a bit copy of a simdjson
 * element, and each accessor branches on inDocument_. Number and text readers turn document
 * scalars into nlohmann values, so ServerValue and Money read both kinds alike. Parsers are pooled
 * per thread: parse takes one from the idle list, and the destructor gives it back when it is
 * small enough and the pool has room.
 */
#include "client/data/AnswerValue.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

#include <simdjson.h>

#include "client/data/Money.h"
#include "client/data/ServerValue.h"

namespace qb {

namespace {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

// The deepest nesting of brackets outside texts, counted without parsing.
int nestingDepth(std::string_view bytes) {
    // Unbalanced closers can push depth below zero; deepest only keeps the highest value reached,
    // so "[[1],[2]]" gives 2.
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : bytes) {
        if (inText) {
            // After a backslash the next character is skipped, so an escaped quote does not end
            // the text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // Increments before comparing: the first opener counts as depth 1, so {"a":[1]}
            // reports 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// These characters can sit next to a number's digits, so the -0 in 1e-05 or -0.5 is not taken for
// a lone -0.
bool isNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Whether `bytes` may hold the integer "-0", which nlohmann keeps as a signed zero and simdjson's
// tree as a plain one. Texts are not told apart: a "-0" inside one only costs the slow road.
bool mayHoldNegativeZero(std::string_view bytes) {
    for (auto at = bytes.find("-0"); at != std::string_view::npos; at = bytes.find("-0", at + 2)) {
        bool startsNumber = at == 0 || !isNumberPart(bytes[at - 1]);
        // For example, [-0] matches, with '[' before and ']' after, while -05 does not, because
        // '5' follows.
        bool endsNumber = at + 2 == bytes.size() || !isNumberPart(bytes[at + 2]);
        if (startsNumber && endsNumber) return true;
    }
    return false;
}

// The same value as nlohmann would read: non-negative integers unsigned, negative ones signed.
nlohmann::json toJson(Element element) {
    switch (element.type()) {
        case Type::OBJECT: {
            auto object = nlohmann::json::object();
            auto& members = object.get_ref<nlohmann::json::object_t&>();
            simdjson::dom::object fields = element.get_object().value_unsafe();
            // insert_or_assign: of two members with one key the last wins, as in nlohmann.
            for (auto [key, value] : fields) members.insert_or_assign(std::string(key), toJson(value));
            return object;
        }
        case Type::ARRAY: {
            auto array = nlohmann::json::array();
            auto& elements = array.get_ref<nlohmann::json::array_t&>();
            simdjson::dom::array list = element.get_array().value_unsafe();
            elements.reserve(list.size());
            for (auto value : list) elements.push_back(toJson(value));
            return array;
        }
        case Type::STRING:
            return std::string(element.get_string().value_unsafe());
        case Type::INT64: {
            std::int64_t value = element.get_int64().value_unsafe();
            // For example, 5 is stored as unsigned 5 and -5 as signed -5.
            if (value >= 0) return std::uint64_t(value);
            return value;
        }
        case Type::UINT64:
            return element.get_uint64().value_unsafe();
        case Type::DOUBLE:
            return element.get_double().value_unsafe();
        case Type::BOOL:
            return element.get_bool().value_unsafe();
        case Type::NULL_VALUE:
            // Null leaves the switch for the shared nullptr return below.
            break;
    }
    return nullptr;
}

}  // namespace

// The parsers are kept for the next answer: a parser's buffers are worth reusing, and an answer read
// while another is still being read (a handler that reads a second one) gets a parser of its own.
// A parser's buffers grow to the largest answer it read, about fourteen times its size; one grown past
// what an ordinary answer needs is let go with its document, so that one large answer does not keep
// hundreds of megabytes for the rest of the run.
struct AnswerDocument::Parser {
    simdjson::dom::parser parser;
    // The root element of the parsed document; views bit-copy elements that point into this
    // parser's document, so the parser must outlive them.
    Element root;
};

namespace {

// The element a view of a document looks at.
template <typename Storage>
Element documentElement(const Storage& storage) {
    // Keeps the bit_cast between Storage and simdjson's element size-matched; a change in the
    // element's layout fails to compile here.
    static_assert(sizeof(Element) == sizeof(Storage) && std::is_trivially_copyable_v<Element>);
    return std::bit_cast<Element>(storage);
}

constexpr std::size_t kIdleParsers = 4;
// The largest answer a kept parser is ready for: the city and area lists, the largest ordinary
// answers, are a few hundred kilobytes.
constexpr std::size_t kKeptCapacity = std::size_t(1) << 20;

std::vector<std::unique_ptr<AnswerDocument::Parser>>& idleParsers() {
    // thread_local gives each thread its own pool, so no locking is needed; a document destroyed
    // on another thread returns its parser to that thread's pool.
    thread_local std::vector<std::unique_ptr<AnswerDocument::Parser>> parsers;
    return parsers;
}

}  // namespace

AnswerDocument::AnswerDocument() = default;
AnswerDocument::AnswerDocument(AnswerDocument&&) noexcept = default;
AnswerDocument& AnswerDocument::operator=(AnswerDocument&&) noexcept = default;

AnswerDocument::~AnswerDocument() {
    // A parser is kept only when its capacity is at most 1 MiB and fewer than four are waiting;
    // otherwise it dies with the document. A moved-from document has no parser to return.
    if (parser_ && parser_->parser.capacity() <= kKeptCapacity && idleParsers().size() < kIdleParsers)
        idleParsers().push_back(std::move(parser_));
}

// Counts only this thread's pool.
std::size_t AnswerDocument::idleCapacity() {
    std::size_t capacity = 0;
    for (const auto& idle : idleParsers()) capacity += idle->parser.capacity();
    return capacity;
}

AnswerDocument AnswerDocument::parse(std::string_view bytes, int maxDepth) {
    AnswerDocument document;
    auto& idle = idleParsers();
    // Takes the most recently returned parser, or makes a new one when the pool is empty.
    if (!idle.empty()) {
        document.parser_ = std::move(idle.back());
        idle.pop_back();
    } else {
        document.parser_ = std::make_unique<Parser>();
    }
    auto& parser = document.parser_->parser;
    // A parser already set to maxDepth is used as it is; any other is allocated for this body (at
    // least MINIMAL_DOCUMENT_CAPACITY bytes) at that depth, and a failed allocation sends the body
    // to nlohmann.
    bool allocated = parser.max_depth() == std::size_t(maxDepth) ||
                     parser.allocate(std::max(bytes.size(), simdjson::dom::MINIMAL_DOCUMENT_CAPACITY),
                                     std::size_t(maxDepth)) == simdjson::SUCCESS;
    // The -0 check runs before parsing, so such a body never reaches simdjson.
    if (allocated && !mayHoldNegativeZero(bytes) &&
        parser.parse(bytes.data(), bytes.size()).get(document.parser_->root) == simdjson::SUCCESS) {
        // root_ points at the element inside the heap-held Parser, so moving the document, which
        // moves only the unique_ptr, keeps the view valid.
        document.root_ = AnswerValue::inDocument(&document.parser_->root);
        document.readable_ = true;
        return document;
    }
    // The depth is checked before nlohmann parses recursively: with maxDepth 2, "[[[1]]]" has
    // depth 3 and stays unreadable with a null root.
    if (nestingDepth(bytes) > maxDepth) return document;
    auto value = nlohmann::json::parse(bytes, nullptr, false);
    // Parsing without exceptions marks a malformed body as discarded; the document then stays
    // unreadable.
    if (value.is_discarded()) return document;
    // Held on the heap so the root's pointer survives moves of the document.
    document.fallback_ = std::make_unique<nlohmann::json>(std::move(value));
    document.root_ = AnswerValue(*document.fallback_);
    document.readable_ = true;
    return document;
}

AnswerValue AnswerValue::inDocument(const void* element) {
    AnswerValue value;
    // Copies the element's document pointer and index rather than its address, so a loop's
    // temporary element, as in operator[], makes a lasting view.
    value.element_ = std::bit_cast<Storage>(*static_cast<const Element*>(element));
    value.inDocument_ = true;
    return value;
}

bool AnswerValue::isNull() const {
    if (inDocument_) return documentElement(element_).is_null();
    return !json_ || json_->is_null();
}

bool AnswerValue::isObject() const {
    if (inDocument_) return documentElement(element_).is_object();
    return json_ && json_->is_object();
}

bool AnswerValue::isArray() const {
    if (inDocument_) return documentElement(element_).is_array();
    return json_ && json_->is_array();
}

bool AnswerValue::isText() const {
    if (inDocument_) return documentElement(element_).is_string();
    return json_ && json_->is_string();
}

AnswerValue AnswerValue::operator[](std::string_view key) const {
    if (inDocument_) {
        simdjson::dom::object object;
        if (documentElement(element_).get_object().get(object) != simdjson::SUCCESS) return {};
        AnswerValue found;
        // Walks every member instead of stopping at the first match, so the last duplicate wins:
        // {"a":1,"a":2} gives 2.
        for (auto [name, value] : object)
            if (name == key) found = inDocument(&value);
        return found;
    }
    if (!isObject()) return {};
    auto it = json_->find(key);
    return it == json_->end() ? AnswerValue() : AnswerValue(*it);
}

std::vector<std::pair<std::string_view, AnswerValue>> AnswerValue::members() const {
    std::vector<std::pair<std::string_view, AnswerValue>> members;
    // Reserves exactly the member count, since size() counts members for an object and is 0
    // otherwise.
    members.reserve(size());
    forEachMember(
        [&](std::string_view name, const AnswerValue& value) { members.emplace_back(name, value); });
    return members;
}

void AnswerValue::visitMembers(void (*visit)(void* context, std::string_view key, const AnswerValue& value),
                               void* context) const {
    if (inDocument_) {
        simdjson::dom::object object;
        if (documentElement(element_).get_object().get(object) != simdjson::SUCCESS) return;
        // Each member is passed as a fresh view into the same document.
        for (auto [name, value] : object) visit(context, name, inDocument(&value));
        return;
    }
    if (!isObject()) return;
    for (auto& [name, value] : json_->items()) visit(context, name, AnswerValue(value));
}

std::vector<AnswerValue> AnswerValue::elements() const {
    std::vector<AnswerValue> elements;
    if (inDocument_) {
        simdjson::dom::array array;
        if (documentElement(element_).get_array().get(array) != simdjson::SUCCESS) return elements;
        elements.reserve(array.size());
        for (Element value : array) elements.push_back(inDocument(&value));
        return elements;
    }
    if (!isArray()) return elements;
    elements.reserve(json_->size());
    for (auto& value : *json_) elements.emplace_back(value);
    return elements;
}

std::size_t AnswerValue::size() const {
    if (inDocument_) {
        auto element = documentElement(element_);
        // Lists and objects report their element or member count; scalars report 0.
        if (element.is_array()) return element.get_array().value_unsafe().size();
        if (element.is_object()) return element.get_object().value_unsafe().size();
        return 0;
    }
    return isArray() || isObject() ? json_->size() : 0;
}

nlohmann::json AnswerValue::scalar() const {
    if (inDocument_) {
        auto element = documentElement(element_);
        // A list or object yields an empty JSON object instead of converting its whole subtree.
        if (element.is_array() || element.is_object()) return nlohmann::json::value_t::object;
        return qb::toJson(element);
    }
    return json_ ? *json_ : nlohmann::json();
}

std::string AnswerValue::text() const {
    // A document text is copied out directly; other document scalars go through scalar() and
    // ServerValue::text, so numbers get ServerValue's rendering.
    if (inDocument_ && isText()) return std::string(documentElement(element_).get_string().value_unsafe());
    // A default null view has no json_ and reads as the empty text.
    if (!inDocument_) return json_ ? ServerValue::text(*json_) : std::string();
    return ServerValue::text(scalar());
}

long long AnswerValue::integer() const {
    // json_ is null both for document views and for the default view; the default view's scalar()
    // is a JSON null, so it reads as ServerValue reads null.
    return json_ ? ServerValue::integer(*json_) : ServerValue::integer(scalar());
}

CheckedInteger AnswerValue::checkedInteger() const {
    return json_ ? ServerValue::checkedInteger(*json_) : ServerValue::checkedInteger(scalar());
}

int AnswerValue::clampedInt() const {
    return json_ ? ServerValue::clampedInt(*json_) : ServerValue::clampedInt(scalar());
}

double AnswerValue::decimal() const {
    return json_ ? ServerValue::decimal(*json_) : ServerValue::decimal(scalar());
}

float AnswerValue::singleDecimal() const {
    return json_ ? ServerValue::singleDecimal(*json_) : ServerValue::singleDecimal(scalar());
}

bool AnswerValue::isNonEmptyText() const {
    // Reads the string in place, with no copy.
    if (inDocument_) return isText() && !documentElement(element_).get_string().value_unsafe().empty();
    return json_ && ServerValue::isNonEmptyText(*json_);
}

CheckedInteger AnswerValue::cents() const {
    // Money reads cents from the JSON value, or from the scalar for a document view.
    return json_ ? Money::cents(*json_) : Money::cents(scalar());
}

nlohmann::json AnswerValue::toJson() const {
    // Converts the whole subtree, unlike scalar(), for values kept or passed on.
    if (inDocument_) return qb::toJson(documentElement(element_));
    return json_ ? *json_ : nlohmann::json();
}

}  // namespace qb
