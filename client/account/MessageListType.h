#pragma once

namespace qb {

// Which message list: the chain's system messages or the customer's own. The value is the list's
// "type_id" on the server and the index of its segment on the message page.
enum class MessageListType : int { System = 0, User = 1 };

}  // namespace qb
