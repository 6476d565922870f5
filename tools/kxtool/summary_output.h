#pragma once
// The class summary written out: as a table on the terminal, as CSV for
// other tools, and as a workbook with charts.
#include "summary_analysis.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

namespace kx::kxtool::summary {

void printSummary(const ClassSummary& summary, QTextStream& out);

// One record a line; the first field names the record (see
// docs/teacher-results.md). Numbers with a dot, figures to six places.
void writeCsv(const ClassSummary& summary, QTextStream& out);

// The workbook's bytes: the sheets of the class and of the tasks, with a
// chart of the marks and one of facility against discrimination per test.
// Nothing when the library fails; the reason is then in error.
[[nodiscard]] std::optional<QByteArray> summaryWorkbook(const ClassSummary& summary,
                                                        QString& error);

} // namespace kx::kxtool::summary
