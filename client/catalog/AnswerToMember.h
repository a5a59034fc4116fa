#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "client/core/CallResult.h"

namespace qb {

// A call's end that hands its answer to a member function of `owner` while the owner lives; a
// refusal or a lost answer reaches no member (the gateway has already told the customer).
template <typename Answer, typename Owner>
std::function<void(const CallResult<Answer>&)> answerTo(std::weak_ptr<Owner> owner,
                                                        void (Owner::*member)(const Answer&)) {
    return [owner = std::move(owner), member](const CallResult<Answer>& result) {
        auto self = owner.lock();
        if (self && result.answer()) ((*self).*member)(*result.answer());
    };
}

}  // namespace qb
