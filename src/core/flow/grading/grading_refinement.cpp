/*
 * Gives refinedMark its decisions from plain numbers. plainMark and nearestThreshold work on
 * percentages, while spreadOfResult and thresholdSide work on shares from 0 to 1. thresholdSide
 * calls laplas only when the threshold lies within sigma of the result.
 */
#include "core/flow/grading/grading_refinement.h"

#include "core/flow/grading/grading.h"

#include <cmath>

namespace kx::flow {
namespace {

// The Laplace function at 1: the share of a normal distribution between its
// mean and one deviation either side.
constexpr float oneDeviationShare = 0.34135f;

} // namespace

// For example, with Porog 50, 70 and 85, p 72 gives 4 and p 49.9 gives 2.
int plainMark(float p, const Thresholds& Porog) {
    int mark = 2;
    for (int k = 3; k <= 5; ++k) {
        if (p >= Porog[k])
            mark = k;
    }
    return mark;
}

int nearestThreshold(float p, const Thresholds& Porog) {
    int mark = 3;
    float distance = std::fabs(Porog[3] - p);
    for (int k = 4; k <= 5; ++k) {
        const float d = std::fabs(Porog[k] - p);
        if (d < distance) {
            mark = k;
            distance = d;
        }
    }
    return mark;
}

float spreadOfResult(const std::vector<float>& Sred_otv, const std::vector<int>& Nom_vop,
                     int col_vop, double P) {
    if (col_vop <= 0)
        return 0.0f;
    double sum = 0;
    // The loop also stops at the end of Nom_vop; a row outside Sred_otv counts with a mean of 0.
    for (int i = 1; i <= col_vop && i < static_cast<int>(Nom_vop.size()); ++i) {
        const auto row = static_cast<std::size_t>(Nom_vop[static_cast<std::size_t>(i)]);
        const double mean = row < Sred_otv.size() ? static_cast<double>(Sred_otv[row]) : 0.0;
        sum += (mean - P) * (mean - P);
    }
    return static_cast<float>(std::sqrt(sum) / col_vop);
}

int thresholdSide(const RefinementInput& input, float b) {
    const float P = static_cast<float>(input.P);
    const float sigma = input.sigma;
    int d = 0;
    // The whole band P ± sigma lies at or above b. With sigma 0, one of these two checks always
    // holds, so the division below never sees a zero sigma.
    if (P + sigma >= b && P - sigma >= b)
        d = 1;
    if (P + sigma <= b && P - sigma <= b)
        d = -1;
    if (d != 0)
        return d;
    // Inside the band: compare the chances of lying above and below b.
    float t = static_cast<float>((static_cast<double>(b) - input.P) / static_cast<double>(sigma));
    const float L = laplas(t);
    const float below = std::fabs(L + oneDeviationShare);
    const float above = std::fabs(oneDeviationShare - L);
    // For example, with P 0.70, b 0.72 and sigma 0.05: t 0.4, L about 0.1554, below 0.4968 and
    // above 0.1860. below − above is 0.3108, so an N_pmin of 0.3 gives −1.
    if (above - below >= input.N_pmin)
        d = 1;
    if (below - above >= input.N_pmin)
        d = -1;
    return d;
}

} // namespace kx::flow
