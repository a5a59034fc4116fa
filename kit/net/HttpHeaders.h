#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// HTTP header fields in the order they were added. Names compare without regard to case;
// a name may occur more than once (answers can repeat a field).
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    void add(std::string name, std::string value);
    // Replaces every field of that name by one field at the place of the first.
    void set(std::string_view name, std::string value);

    // The value of the first field of that name.
    std::optional<std::string> get(std::string_view name) const;
    bool contains(std::string_view name) const;

    const std::vector<Field>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    void clear() { fields_.clear(); }

    static bool sameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace kit
