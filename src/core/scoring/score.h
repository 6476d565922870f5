#pragma once
// The score of an answer to a task row: Sum_otv, from the row's weights and
// maximum alone. Booking it is the test flow's business.
#include "core/scoring/answer.h"
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

namespace kx::scoring {

// A task whose maximum (column 29) is 0 earns 0 whatever its weights say:
// nothing can be a share of no maximum.
[[nodiscard]] float score(const testfile::TaskRow& row, const Answer& answer,
                          text::DecimalSeparator separator);

// Fully right: the score misses the maximum by at most one hundredth of it,
// worked out in single precision. A task without a maximum counts as fully
// right, since nothing more could be earned.
[[nodiscard]] bool answeredFullyRight(float Sum_otv, float Max_otv);

} // namespace kx::scoring
