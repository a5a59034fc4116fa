#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qbtest {

// A value of a server's answer as a test reads it, by key and index. A key or index the value lacks
// fails the test that reads it, naming what was read and showing the whole body, and reads as null
// (as does all below it), so the test goes on to say what else it saw (a const nlohmann::json aborts the
// process there). Everything else is nlohmann::json's own.
class AnswerJson : public nlohmann::json {
public:
    AnswerJson() = default;
    // `path` names the value in the messages ("answer[\"data\"]"); `body` is the answer as it came.
    AnswerJson(nlohmann::json value, std::string path, std::shared_ptr<const std::string> body);

    AnswerJson operator[](std::string_view key) const;
    AnswerJson operator[](std::size_t index) const;

    // A failing assertion shows the JSON as it is written.
    friend void PrintTo(const AnswerJson& value, std::ostream* out);

private:
    AnswerJson child(const nlohmann::json* value, const std::string& step) const;

    std::string path_;
    std::shared_ptr<const std::string> body_;
    bool missing_ = false;
};

}  // namespace qbtest
