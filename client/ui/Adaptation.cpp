/*
 * Returns the platform system font at the requested size, without any scaling.
 */
#include "client/ui/Adaptation.h"

namespace qb {

kit::Font fontWithSizeAdaptation(double size) {
    return kit::Font::systemFont(size);
}

}  // namespace qb
