#include "server/AnswerScript.h"

namespace demo {

void AnswerScript::add(const std::string& path, const ScriptedAnswer& answer, int times) {
    std::lock_guard lock(m_mutex);
    auto& queue = m_waiting[path];
    for (int i = 0; i < times; ++i) queue.push_back(answer);
}

std::optional<ScriptedAnswer> AnswerScript::take(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto queue = m_waiting.find(path);
    if (queue == m_waiting.end() || queue->second.empty()) return std::nullopt;
    auto answer = std::move(queue->second.front());
    queue->second.pop_front();
    return answer;
}

void AnswerScript::clear() {
    std::lock_guard lock(m_mutex);
    m_waiting.clear();
}

}  // namespace demo
