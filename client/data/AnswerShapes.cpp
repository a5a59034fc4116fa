/*
 * Defines MessageAnswer's record table, whose only field is msg.
 */
#include "client/data/AnswerShapes.h"

namespace qb {

const RecordFields<MessageAnswer> MessageAnswer::kFields = {QB_FIELD(MessageAnswer, msg)};

}  // namespace qb
