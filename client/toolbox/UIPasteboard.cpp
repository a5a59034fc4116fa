/*
 * Puts text on the platform's general pasteboard and reports success without checking any outcome.
 */
#include "client/toolbox/UIPasteboard.h"

#include "kit/services/Pasteboard.h"

namespace qb {

bool copyToUIPasteboard(const std::string& text) {
    kit::Pasteboard::general().setString(text);
    return true;
}

}  // namespace qb
