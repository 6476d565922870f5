#pragma once
// The refinement decision: whether a result lies far enough from the nearest
// threshold between marks, measured against the spread of the answers'
// statistics, or whether further tasks must be asked.
#include <array>
#include <vector>

namespace kx::flow {

// Porog[3..5]: least percentages of marks 3 to 5.
using Thresholds = std::array<float, 6>;

// The highest mark whose threshold p reaches; 2 when none.
int plainMark(float p, const Thresholds& Porog);

// The mark whose threshold lies nearest to p; a tie keeps the lower mark.
int nearestThreshold(float p, const Thresholds& Porog);

// sigma: the root of the summed squared differences between the mean share
// of right answers of each listed task and P, divided by the number listed.
float spreadOfResult(const std::vector<float>& Sred_otv, const std::vector<int>& Nom_vop,
                     int col_vop, double P);

struct RefinementInput {
    double P = 0; // Sum_ok / Sum_bal
    float sigma = 0;
    float N_pmin = 0;
};

// +1: the result stands at or above threshold b (a share); −1: below it;
// 0: too close to tell.
int thresholdSide(const RefinementInput& input, float b);

} // namespace kx::flow
