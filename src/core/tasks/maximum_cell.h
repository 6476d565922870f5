#pragma once
// The maximum score cell (tasks::maximumColumn) as a number, without a row.
#include <QStringView>

namespace kx::tasks {

// The cell as tasks::maximumScore reads it (0 when it is not a number). Either
// decimal separator the program uses reads "," and "." alike as the point, so
// none is asked for.
[[nodiscard]] float maximumOfCell(QStringView cell);

} // namespace kx::tasks
