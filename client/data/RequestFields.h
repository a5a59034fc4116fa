#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qb {

template <typename Value>
inline constexpr bool kIsOptional = false;
template <typename Value>
inline constexpr bool kIsOptional<std::optional<Value>> = true;

// Writes one member into a request's form under its key, as the member's type says: a text as a
// text, a number as a number (the form sends both as text, the signature reads them alike), a value
// kept as JSON as it is; an optional member only when it holds a value.
template <typename Value>
void writeField(nlohmann::json& form, std::string_view key, const Value& value) {
    if constexpr (kIsOptional<Value>) {
        if (value) writeField(form, key, *value);
    } else {
        form[std::string(key)] = value;
    }
}

// One described member of a request: the form's key and how the member is written under it.
template <typename Request>
struct RequestField {
    std::string_view key;
    void (*write)(const Request&, std::string_view key, nlohmann::json& form);
};

// The member `Member` of a request written under `key`.
template <auto Member, typename Request>
constexpr RequestField<Request> requestField(std::string_view key) {
    return {key, [](const Request& request, std::string_view key, nlohmann::json& form) {
                writeField(form, key, request.*Member);
            }};
}

// The one description of a request's form, the way RecordFields describes a record: each key and
// the member written under it. A call site fills the request's members and never writes a key.
template <typename Request>
class RequestFields {
public:
    RequestFields(std::initializer_list<RequestField<Request>> fields) : fields_(fields) {}

    // The form of `request`; none when it writes no field, which sends no form and no signature,
    // as a call without fields.
    std::optional<nlohmann::json> write(const Request& request) const {
        auto form = nlohmann::json::object();
        for (const auto& field : fields_) field.write(request, field.key, form);
        if (form.empty()) return std::nullopt;
        return form;
    }

    // Every key it may write.
    std::vector<std::string_view> keys() const {
        std::vector<std::string_view> keys;
        for (const auto& field : fields_) keys.push_back(field.key);
        return keys;
    }

private:
    std::vector<RequestField<Request>> fields_;
};

// A member named as its key: QB_REQUEST_FIELD(ShopOfCall, shop_id) writes shop_id as "shop_id".
#define QB_REQUEST_FIELD(Request, member) ::qb::requestField<&Request::member, Request>(#member)

// The request of a call that sends no fields.
struct NoFields {
    static const RequestFields<NoFields> kFields;
};
inline const RequestFields<NoFields> NoFields::kFields{};

// A form whose keys are named by a table of the page's own (a join application's fields, read off
// the form that draws them), each with its text.
struct FormTexts {
    std::vector<std::pair<std::string, std::string>> texts{};
};

// The form a request sends: its fields as its `kFields` writes them.
template <typename Request>
std::optional<nlohmann::json> formOf(const Request& request) {
    return Request::kFields.write(request);
}

inline std::optional<nlohmann::json> formOf(const FormTexts& request) {
    auto form = nlohmann::json::object();
    for (const auto& [key, text] : request.texts) form[key] = text;
    return form;
}

}  // namespace qb
