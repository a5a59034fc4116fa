#pragma once

#include <string>
#include <utility>
#include <variant>

namespace qb {

// The server said no: the envelope's code (or the HTTP status of a refusing answer) and the message
// it gave, empty when none. An answer that says yes without a payload, or that cannot be read, is a
// refusal too, with code 0: there is nothing the caller could use.
struct Refusal {
    long long code = 0;
    std::string message;
};

// No answer came (a transport failure, the time-out, a proxy that did not reach the server): the
// server may or may not have done what was asked.
struct NoAnswer {
    std::string reason;
};

// How one call to the server ended: answered (its record), refused, or no answer. The gateway has
// already acted on a refusal as the app does for every call (its toast, the update alert, the login
// page), so most callers act on the answer alone.
template <typename Answer>
class CallResult {
public:
    // Implicit: the gateway ends a call with whichever of the three it has.
    CallResult(Answer answer) : end_(std::move(answer)) {}
    CallResult(Refusal refusal) : end_(std::move(refusal)) {}
    CallResult(NoAnswer noAnswer) : end_(std::move(noAnswer)) {}

    // Each is null unless the call ended that way.
    const Answer* answer() const { return std::get_if<Answer>(&end_); }
    const Refusal* refusal() const { return std::get_if<Refusal>(&end_); }
    const NoAnswer* noAnswer() const { return std::get_if<NoAnswer>(&end_); }

private:
    std::variant<Answer, Refusal, NoAnswer> end_;
};

}  // namespace qb
