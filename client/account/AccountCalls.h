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

inline constexpr Call<NoFields, ObjectAnswer<JoinConfig>> kJoinConfig{{.path = api::kJoinConfig}};
inline constexpr Call<MessageListRequest, NullableAnswer<std::optional<MessageManager::Messages>>>
    kMessageList{{.path = api::kMessageList}};

// The join applications: the form's texts and its photos, in one multipart upload each.
inline constexpr Call<FormTexts, MessageAnswer> kJoinDealer{{.path = api::kJoinDealer}};
inline constexpr Call<FormTexts, MessageAnswer> kJoinSalePoint{{.path = api::kJoinSalePoint}};
inline constexpr Call<FormTexts, MessageAnswer> kJoinShop{{.path = api::kJoinShop}};

}  // namespace calls

}  // namespace qb
