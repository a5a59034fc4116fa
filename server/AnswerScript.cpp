/*
 * Queues scripted answers per path behind one mutex: add appends copies, take pops the oldest one
 * for that path, and clear drops every queue.
 */
#include "server/AnswerScript.h"

namespace demo {

// A times of zero or less queues nothing, though the path's empty queue is still created.
void AnswerScript::add(const std::string& path, const ScriptedAnswer& answer, int times) {
    std::lock_guard lock(mutex_);
    auto& queue = waiting_[path];
    for (int i = 0; i < times; ++i) queue.push_back(answer);
}

std::optional<ScriptedAnswer> AnswerScript::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto queue = waiting_.find(path);
    if (queue == waiting_.end() || queue->second.empty()) return std::nullopt;
    auto answer = std::move(queue->second.front());
    queue->second.pop_front();
    return answer;
}

void AnswerScript::clear() {
    std::lock_guard lock(mutex_);
    waiting_.clear();
}

}  // namespace demo
