/*
 * Registers msg as the single field read into a ServerMessage.
 */
#include "client/core/ServerMessage.h"

namespace qb {

const RecordFields<ServerMessage> ServerMessage::kFields{QB_FIELD(ServerMessage, msg)};

}  // namespace qb
