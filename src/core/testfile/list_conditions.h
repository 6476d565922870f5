#pragma once
// The task-list conditions Usl_vop, made from Dop_usl(1) to Dop_usl(12):
// three rows in Dop_usl(1..9), a fourth in Dop_usl(10..12), or instead of the
// fourth a list "/first/last/count/first/last/count..." in Dop_usl(11).
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

#include <QString>
#include <array>
#include <optional>

namespace kx::testfile {

using ConditionTable = std::array<std::array<int, maxConditionRows + 1>, 3>;

// Fills Usl_vop (all zero first); the reason when the conditions are unreadable.
std::optional<QString> readListConditions(const std::array<QString, 13>& Dop_usl,
                                          text::DecimalSeparator separator,
                                          ConditionTable& Usl_vop);

} // namespace kx::testfile
