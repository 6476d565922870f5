#pragma once
// The maximum score cell (tasks::maximumColumn) as a number, without a row.
#include <QStringView>

namespace kx::tasks {

// The maximum score cell as a number, 0 when it is not one: the one rule by
// which scoring (tasks::maximumScore) and the task table read it. Either
// decimal separator the program uses reads "," and "." alike as the point, so
// none is asked for.
[[nodiscard]] float maximumOfCell(QStringView cell);

} // namespace kx::tasks
