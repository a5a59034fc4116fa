#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client/core/Tools.h"
#include "client/data/AnswerShapes.h"
#include "client/data/CallResult.h"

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

// A call's end for a list the server may answer with null: the list goes to a member function of
// `owner` while it lives, a null answer shows `noneMessage`; a refusal or a lost answer does neither.
template <typename List, typename Owner>
std::function<void(const CallResult<NullableAnswer<std::optional<List>>>&)> answerListOrNone(
    std::weak_ptr<Owner> owner, void (Owner::*member)(List), std::string noneMessage) {
    return [owner = std::move(owner), member, noneMessage = std::move(noneMessage)](
               const CallResult<NullableAnswer<std::optional<List>>>& result) {
        auto self = owner.lock();
        auto answer = result.answer();
        if (!self || !answer) return;
        if (answer->answer)
            ((*self).*member)(*answer->answer);
        else if (answer->isNull)
            Tools::showHUD(noneMessage);
    };
}

}  // namespace qb
