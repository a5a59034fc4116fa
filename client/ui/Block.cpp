/*
 * Shows an alert, first clearing its delegate and routing button presses to the given block
 * whenever one is supplied.
 */
#include "client/ui/Block.h"

namespace qb {

void showAlertWithCompleteBlock(const std::shared_ptr<kit::Alert>& alert, AlertCompleteBlock block) {
    if (block) {
        alert->setDelegate({});
        alert->onButtonClicked = std::move(block);
    }
    alert->show();
}

}  // namespace qb
