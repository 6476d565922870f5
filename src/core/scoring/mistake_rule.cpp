/*
 * Turns a mistake count into a share of the maximum: a maximum of 3 with one mistake scores 1.5.
 */
#include "core/scoring/mistake_rule.h"

namespace kx::scoring {

double mistakeShare(int mistakes) {
    if (mistakes <= 0)
        return 1.0;
    if (mistakes == 1)
        return 0.5;
    if (mistakes == 2)
        return 0.2;
    return 0.0;
}

float scoreByMistakes(float Max_otv, int mistakes) {
    return static_cast<float>(static_cast<double>(Max_otv) * mistakeShare(mistakes));
}

} // namespace kx::scoring
