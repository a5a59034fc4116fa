#pragma once

#include <functional>
#include <memory>

#include "kit/ui/Alert.h"

namespace qb {

using AlertCompleteBlock = std::function<void(int buttonIndex)>;

// Shows the alert. With a block, the block replaces any earlier one and the alert answers its own
// button presses with it, in place of its delegate.
void showAlertWithCompleteBlock(const std::shared_ptr<kit::Alert>& alert, AlertCompleteBlock block);

}  // namespace qb
