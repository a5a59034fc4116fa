/*
 * Keeps header fields as an ordered list of name/value pairs that may repeat. Names compare
 * case-insensitively in ASCII only. set() leaves a single field under the name, in the first one's
 * place, and get() answers the first match.
 */
#include "kit/net/HttpHeaders.h"

#include <algorithm>

namespace kit {

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // std::ranges::equal is also false when the lengths differ.
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

void HttpHeaders::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::set(std::string_view name, std::string value) {
    auto first = std::ranges::find_if(fields_, [&](const Field& f) { return sameName(f.first, name); });
    if (first == fields_.end()) {
        add(std::string(name), std::move(value));
        return;
    }
    first->second = std::move(value);
    auto rest =
        std::remove_if(first + 1, fields_.end(), [&](const Field& f) { return sameName(f.first, name); });
    fields_.erase(rest, fields_.end());
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const {
    for (auto& [fieldName, value] : fields_) {
        if (sameName(fieldName, name)) return value;
    }
    return std::nullopt;
}

bool HttpHeaders::contains(std::string_view name) const {
    return get(name).has_value();
}

}  // namespace kit
