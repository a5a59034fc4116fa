#include "client/ui/Adaptation.h"

kit::Font fontWithSizeAdaptation(double size) {
    return kit::Font::systemFont(size);
}
