#pragma once
// The main window's caption while a task is shown: the test's name, the
// position and the task's share of the test's points.
#include "core/text/numbers.h"

#include <QString>

namespace kx::flow {

struct CaptionFacts {
    QString test_name;
    int nt = 0;
    int col_vop = 0;
    float Max_otv = 0;
    float Sum_bal = 0;
    int povtor = 0;
};

// "Физика: задание 3 из 20 (5 %)" in the first pass; "ПОВТОР! Физика:
// задание 3 (из 20). Макс. оценка 5" in a repeat pass.
QString taskCaption(const CaptionFacts& facts, text::DecimalSeparator separator);

} // namespace kx::flow
