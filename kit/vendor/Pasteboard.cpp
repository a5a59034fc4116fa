/*
 * One pasteboard for the whole process, built on first use.
 */
#include "kit/vendor/Pasteboard.h"

namespace kit {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

}  // namespace kit
