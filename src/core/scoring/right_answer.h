#pragma once
// The answer a person who knows it gives: for the teacher's tool, which
// checks that it earns the task's maximum.
#include "core/scoring/answer.h"
#include "core/tasks/task_type.h"
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

namespace kx::scoring {

// Choice: the options shown (cells 1 to col_Q) with the highest weight, or
// with a weight above 0 for multiple choice. Free text, ordering, picture
// click: the accepted text, order code or region with the highest weight, the
// first of equal ones (a click at the region's centre). Picture points: one
// point at the centre of each region. Matching: the right pairs.
[[nodiscard]] Answer rightAnswer(const testfile::TaskRow& row, tasks::TaskType type,
                                 text::DecimalSeparator separator);

} // namespace kx::scoring
