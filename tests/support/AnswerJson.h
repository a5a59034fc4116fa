#pragma once

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qbtest {

// A value of a server's answer as a test reads it, by key and index. A key or index the value lacks
// fails the test that reads it, naming what was read and showing the whole body, and reads as null
// (as does all below it), so the test goes on to say what else it saw (a const nlohmann::json aborts
// the process there). A loop over it meets its elements (a list's, or an object's values) read the
// same way. Everything else is nlohmann::json's own. A value read by key is a copy: bind it, not a
// reference into it, beyond the statement.
class AnswerJson : public nlohmann::json {
public:
    // Walks the elements, each an AnswerJson named by its index (or key) below this value.
    class Elements {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = AnswerJson;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = AnswerJson;

        Elements() = default;
        Elements(const AnswerJson& whole, nlohmann::json::const_iterator at) : whole_(&whole), at_(at) {}
        AnswerJson operator*() const;
        Elements& operator++() {
            ++at_;
            ++index_;
            return *this;
        }
        Elements operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Elements& other) const { return at_ == other.at_; }

    private:
        const AnswerJson* whole_ = nullptr;
        nlohmann::json::const_iterator at_;
        std::size_t index_ = 0;
    };

    AnswerJson() = default;
    // `path` names the value in the messages ("answer"); `body` is the answer as it came.
    AnswerJson(nlohmann::json value, std::string path, std::shared_ptr<const std::string> body);

    AnswerJson operator[](std::string_view key) const;
    AnswerJson operator[](std::size_t index) const;
    // A literal key, taken before the built-in subscript through nlohmann's conversion to a number.
    template <typename Char>
    AnswerJson operator[](Char* key) const {
        return (*this)[std::string_view(key)];
    }

    Elements begin() const { return {*this, nlohmann::json::cbegin()}; }
    Elements end() const { return {*this, nlohmann::json::cend()}; }

    // The member `key`, null when the value lacks it, without failing the test yet: `check` does.
    AnswerJson member(std::string_view key) const;
    // Fails the test when this value is missing from the answer and what it was read from is not.
    void check() const;

    // A failing assertion shows the JSON as it is written.
    friend void PrintTo(const AnswerJson& value, std::ostream* out);

private:
    AnswerJson child(const nlohmann::json* value, const std::string& step) const;

    std::string path_;
    std::shared_ptr<const std::string> body_;
    bool missing_ = false;
    bool firstMissing_ = false;
};

}  // namespace qbtest

// Plain JSON made from an answer's value is that value: without this, nlohmann's converting
// constructor would take the derived class for a container of values and lose its keys.
template <>
struct nlohmann::adl_serializer<qbtest::AnswerJson> {
    static void to_json(nlohmann::json& json, const qbtest::AnswerJson& value) {
        json = static_cast<const nlohmann::json&>(value);
    }
};
