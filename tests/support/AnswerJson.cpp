/*
 * Each read makes a child that carries the path so far, the shared body and whether it is missing.
 * Only the first missing step fails the test, and everything read below it is null and quiet.
 */
#include "tests/support/AnswerJson.h"

#include <ostream>
#include <utility>

#include <gtest/gtest.h>

namespace qbtest {

AnswerJson::AnswerJson(nlohmann::json value, std::string path, std::shared_ptr<const std::string> body)
    : nlohmann::json(std::move(value)), path_(std::move(path)), body_(std::move(body)) {}

AnswerJson AnswerJson::operator[](std::string_view key) const {
    auto read = member(key);
    read.check();
    return read;
}

AnswerJson AnswerJson::operator[](std::size_t index) const {
    auto read = child(is_array() && index < size() ? &at(index) : nullptr, "[" + std::to_string(index) + "]");
    read.check();
    return read;
}

AnswerJson AnswerJson::Elements::operator*() const {
    // Object elements are named by their key as a quoted JSON string and list elements by
    // position, as ["id"] or [2].
    auto step = whole_->is_object() ? nlohmann::json(at_.key()).dump() : std::to_string(index_);
    return whole_->child(&*at_, "[" + step + "]");
}

AnswerJson AnswerJson::member(std::string_view key) const {
    auto found = is_object() ? find(key) : cend();
    return child(found != cend() ? &*found : nullptr, "[" + nlohmann::json(key).dump() + "]");
}

void AnswerJson::check() const {
    if (firstMissing_) ADD_FAILURE() << "no " << path_ << " in the answer " << (body_ ? *body_ : "");
}

AnswerJson AnswerJson::child(const nlohmann::json* value, const std::string& step) const {
    AnswerJson read(value ? *value : nlohmann::json(), path_ + step, body_);
    read.missing_ = missing_ || !value;
    // Only a child absent from a present parent is first missing; below it missing_ stays set but
    // firstMissing_ does not, so check() reports once.
    read.firstMissing_ = !missing_ && !value;
    return read;
}

void PrintTo(const AnswerJson& value, std::ostream* out) {
    *out << value.dump();
}

}  // namespace qbtest
