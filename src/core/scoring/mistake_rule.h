#pragma once
// The mistake rule shared by multiple choice, picture points and matching:
// no mistake earns the full maximum, one half, two a fifth, more nothing.
namespace kx::scoring {

// 1, 0.5, 0.2 or 0. A count below zero (possible only with a malformed list
// of right pairs) is taken as no mistake.
double mistakeShare(int mistakes);

// Sum_otv for an answer with the given number of mistakes. The product is
// worked out in double and stored in single precision, as the score is kept.
float scoreByMistakes(float Max_otv, int mistakes);

} // namespace kx::scoring
