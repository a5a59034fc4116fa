#pragma once

#include <optional>

#include "client/account/MessageManager.h"
#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"

namespace qb {

// Which applications the server takes: an entry is open when its value is not 0.
struct JoinConfig {
    long long joinshop = 0;
    long long joindealer = 0;
    long long joinsale = 0;

    static const RecordFields<JoinConfig> kFields;
};
inline const RecordFields<JoinConfig> JoinConfig::kFields{
    QB_FIELD(JoinConfig, joinshop), QB_FIELD(JoinConfig, joindealer), QB_FIELD(JoinConfig, joinsale)};

// The calls of the account's area (ServerCalls.h has the table's shape).
namespace calls {

QB_CALL(kJoinConfig, Call<NoFields, ObjectAnswer<JoinConfig>>{{.path = api::kJoinConfig}});
QB_CALL(kMessageList, Call<MessageListRequest, NullableAnswer<std::optional<MessageManager::Messages>>>{
                          {.path = api::kMessageList}});

// The join applications: the form's texts and its photos, in one multipart upload each.
QB_CALL(kJoinDealer, Call<FormTexts, MessageAnswer>{{.path = api::kJoinDealer}});
QB_CALL(kJoinSalePoint, Call<FormTexts, MessageAnswer>{{.path = api::kJoinSalePoint}});
QB_CALL(kJoinShop, Call<FormTexts, MessageAnswer>{{.path = api::kJoinShop}});

}  // namespace calls

}  // namespace qb
