/*
 * Hands out the single general pasteboard that every caller shares.
 */
#include "kit/services/Pasteboard.h"

namespace kit {

Pasteboard& Pasteboard::general() {
    // Built on first use and kept for the rest of the program.
    static Pasteboard pasteboard;
    return pasteboard;
}

}  // namespace kit
