#pragma once
// Booking a scored answer: the accumulators, the list of tasks not answered
// fully right, the protocol row, the running percentages in the status bar
// and the result bar. Shared by the OK action and the picture click.
#include "core/flow/record/room.h"

#include <QString>

namespace kx::flow {

// Sum_ok, Sum_no, Col_otv(t), Dol_otv(t) and, for an answer not fully
// right, Nom_npav/col_npav.
void addToAccumulators(SessionContext& session, int t);

// Protocol row P_num: columns 0 (P_num), 1 (question), 3 (closeness) and 4
// (share of the test in hundredths of a percent). P_num is not advanced.
void writeProtocolColumns(SessionContext& session, int t);

// part × 100 / Sum_bal rounded to the decimals, as the status bar shows it;
// "0" while Sum_bal is 0.
QString percentText(float part, float Sum_bal, int decimals, text::DecimalSeparator separator);

// Panels 1 and 2: "OK: " and "Неправильно: " with the running percentages.
void showRunningPercentages(SessionContext& session, int decimals);

// Shape(2) (right, blue) and Shape(1) (wrong, red) side by side over Shape(0).
void showResultBar(SessionContext& session);

} // namespace kx::flow
