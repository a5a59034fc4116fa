#pragma once

#include <deque>
#include <optional>

namespace kit {

// Outcomes that tests and the host line up for a stand-in: each call takes the next one; with none
// lined up the stand-in does what the real service usually does.
template <typename T>
class ScriptedOutcomes {
public:
    void push(T outcome) { queue_.push_back(std::move(outcome)); }
    std::optional<T> take() {
        std::optional<T> outcome;
        if (!queue_.empty()) {
            outcome.emplace(std::move(queue_.front()));
            queue_.pop_front();
        }
        return outcome;
    }
    bool isEmpty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }

private:
    std::deque<T> queue_;
};

}  // namespace kit
