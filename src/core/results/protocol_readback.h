#pragma once
// Reading back the person's previous protocol for a re-test: when it was
// started (for the once-a-day rule) and which tasks were not answered fully
// right (to be asked again).
#include "core/ports/workbooks.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace kx::results {

// Protocol rows read back: sheet rows 10 to 1109.
inline constexpr int maxReadBackRows = 1100;
inline constexpr int lastReadBackSheetRow = ports::firstTaskSheetRow + maxReadBackRows - 1;
// What the re-test reads: the start in A5, the task texts in column B and
// their closeness in column D.
inline constexpr ports::WorkbookColumns readBackColumns =
    ports::workbookColumn(0) | ports::workbookColumn(1) | ports::workbookColumn(3);
// Cell a5 holds a prefix of 28 or 29 characters; 24 are dropped whatever
// the language, and the blanks left are ignored.
inline constexpr int droppedStartCharacters = 24;

// The previous protocol in the folder under the person's name: the ".xlsx"
// or the ".xls"; when both are there, the newer one. Empty when neither.
[[nodiscard]] QString previousProtocolPath(const QString& FilenamePath, const QString& Protok);

// The start moment in cell a5: the program's own date-time text, or the
// day.month.year forms (with or without seconds or time) older workbooks hold.
[[nodiscard]] std::optional<QDateTime> startOfPreviousTest(const QString& a5);

// Fewer than one calendar-day boundary since the previous start (the same
// day, or a day still to come): a re-test is refused.
[[nodiscard]] bool isSameDayRetest(const QDateTime& previousStart, const QDateTime& now);

// The task texts of column b from row 10 to the first empty one (at most
// 1100 rows) whose closeness in column d is not 1.
[[nodiscard]] std::vector<QString> imperfectTasks(const ports::WorkbookContent& content);

} // namespace kx::results
