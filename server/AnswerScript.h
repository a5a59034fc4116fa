#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/ScriptedAnswer.h"

namespace demo {

// The scripted answers waiting for each path, used in order, each once.
class AnswerScript {
public:
    void add(const std::string& path, const ScriptedAnswer& answer, int times = 1);
    [[nodiscard]] std::optional<ScriptedAnswer> take(const std::string& path);
    void clear();

private:
    std::mutex mutex_;
    std::map<std::string, std::deque<ScriptedAnswer>> waiting_;
};

}  // namespace demo
