#pragma once

#include <string>

namespace kit {

// The general pasteboard, text only.
class Pasteboard {
public:
    static Pasteboard& general();
    const std::string& string() const { return text_; }
    void setString(std::string text) { text_ = std::move(text); }
    void reset() { text_.clear(); }

private:
    Pasteboard() = default;
    std::string text_;
};

}  // namespace kit
