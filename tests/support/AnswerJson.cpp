#include "tests/support/AnswerJson.h"

#include <ostream>
#include <utility>

#include <gtest/gtest.h>

namespace qbtest {

AnswerJson::AnswerJson(nlohmann::json value, std::string path, std::shared_ptr<const std::string> body)
    : nlohmann::json(std::move(value)), path_(std::move(path)), body_(std::move(body)) {}

AnswerJson AnswerJson::operator[](std::string_view key) const {
    auto member = is_object() ? find(key) : end();
    return child(member != end() ? &*member : nullptr, "[" + nlohmann::json(key).dump() + "]");
}

AnswerJson AnswerJson::operator[](std::size_t index) const {
    return child(is_array() && index < size() ? &at(index) : nullptr, "[" + std::to_string(index) + "]");
}

AnswerJson AnswerJson::child(const nlohmann::json* value, const std::string& step) const {
    AnswerJson read(value ? *value : nlohmann::json(), path_ + step, body_);
    // Only the first step that finds nothing fails: what is read below it is missing too.
    read.missing_ = missing_ || !value;
    if (!value && !missing_)
        ADD_FAILURE() << "no " << read.path_ << " in the answer " << (body_ ? *body_ : dump());
    return read;
}

void PrintTo(const AnswerJson& value, std::ostream* out) {
    *out << value.dump();
}

}  // namespace qbtest
