#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"
#include "client/orders/OrderStatusModel.h"

namespace qb {

// The rating options of an order: the tags the customer may pick; none when "tag" is no list.
struct ScoreOptions {
    static const RecordFields<ScoreOptions> kFields;
    std::optional<std::vector<std::string>> tag;
};
inline const RecordFields<ScoreOptions> ScoreOptions::kFields{QB_FIELD(ScoreOptions, tag)};

// The calls of the orders' area (ServerCalls.h has the table's shape).
namespace calls {

QB_CALL(kOrderStatusLog,
        Call<OrderNoRequest, ListAnswer<std::shared_ptr<OrderStatusModel>>>{{.path = api::kOrderStatusLog}});
QB_CALL(kScoreOptions, Call<OrderNoRequest, ScoreOptions>{{.path = api::kScoreOptions}});

}  // namespace calls

}  // namespace qb
