/*
 * Gives the one process-wide recorder of played sound numbers, made on first use.
 */
#include "kit/services/SystemSounds.h"

namespace kit {

SystemSounds& SystemSounds::shared() {
    static SystemSounds sounds;
    return sounds;
}

}  // namespace kit
