#include "client/core/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include <simdjson.h>

namespace qb {

namespace {

// The deepest nesting of brackets outside texts, counted without parsing.
int nestingDepth(const std::string& bytes) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : bytes) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool isNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Whether `bytes` may hold the integer "-0", which nlohmann keeps as a signed zero and simdjson's
// tree as a plain one. Texts are not told apart: a "-0" inside one only costs the slow road.
bool mayHoldNegativeZero(std::string_view bytes) {
    for (auto at = bytes.find("-0"); at != std::string_view::npos; at = bytes.find("-0", at + 2)) {
        bool startsNumber = at == 0 || !isNumberPart(bytes[at - 1]);
        bool endsNumber = at + 2 == bytes.size() || !isNumberPart(bytes[at + 2]);
        if (startsNumber && endsNumber) return true;
    }
    return false;
}

// The same value as nlohmann would read: non-negative integers unsigned, negative ones signed.
// `sawZero` tells whether an integer 0 was met, whose sign the tree does not keep.
nlohmann::json toJson(simdjson::dom::element element, bool& sawZero) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::OBJECT: {
            auto object = nlohmann::json::object();
            auto& members = object.get_ref<nlohmann::json::object_t&>();
            simdjson::dom::object fields = element.get_object().value_unsafe();
            // insert_or_assign: of two members with one key the last wins, as in nlohmann.
            for (auto [key, value] : fields)
                members.insert_or_assign(std::string(key), toJson(value, sawZero));
            return object;
        }
        case Type::ARRAY: {
            auto array = nlohmann::json::array();
            auto& elements = array.get_ref<nlohmann::json::array_t&>();
            simdjson::dom::array list = element.get_array().value_unsafe();
            elements.reserve(list.size());
            for (auto value : list) elements.push_back(toJson(value, sawZero));
            return array;
        }
        case Type::STRING:
            return std::string(element.get_string().value_unsafe());
        case Type::INT64: {
            std::int64_t value = element.get_int64().value_unsafe();
            if (value == 0) sawZero = true;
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
            break;
    }
    return nullptr;
}

// The fast road; nothing when simdjson refuses the bytes or its reading could differ.
std::optional<nlohmann::json> readBySimdjson(const std::string& bytes, int maxDepth) {
    thread_local simdjson::dom::parser parser;
    if (parser.max_depth() != std::size_t(maxDepth) &&
        parser.allocate(std::max<std::size_t>(bytes.size(), simdjson::dom::MINIMAL_DOCUMENT_CAPACITY),
                        std::size_t(maxDepth)) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::element root;
    if (parser.parse(bytes).get(root) != simdjson::SUCCESS) return std::nullopt;
    bool sawZero = false;
    auto value = toJson(root, sawZero);
    if (sawZero && mayHoldNegativeZero(bytes)) return std::nullopt;
    return value;
}

}  // namespace

nlohmann::json JsonReader::parse(const std::string& bytes, int maxDepth) {
    if (auto value = readBySimdjson(bytes, maxDepth)) return std::move(*value);
    if (nestingDepth(bytes) > maxDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(bytes, nullptr, false);
}

}  // namespace qb
