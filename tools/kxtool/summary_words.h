#pragma once
// The words and numbers a class summary shows, shared by the terminal
// table and the workbook, so both say the same.
#include "summary_analysis.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kx::kxtool::summary {

// "0.712"; "—" for a figure that cannot be computed.
QString figureText(const std::optional<double>& value);
// "62.5"; "—" when missing.
QString percentText(const std::optional<double>& value);
// "12:05" (minutes and seconds), "1:02:05"; "—" when missing.
QString durationText(const std::optional<qint64>& seconds);
// The flags in the teacher's words, joined by ", ".
QString flagWords(const std::vector<TaskFlag>& flags);
QString flagWord(TaskFlag flag);
// "Cronbach's alpha" or "KR-20", by whether every score is 0 or 1.
QString reliabilityName(const TestFigures& figures);

QStringList classHeadings();
QStringList classRow(const PersonProtocol& person);
QStringList taskHeadings();
QStringList taskRow(int number, const TaskSummary& task);
// "Persons: 5; mean 62.0 %; median 60.0 %".
QString classLine(const TestSummary& test);
// "Marks: 5 — 2; 4 — 3".
QString marksLine(const TestSummary& test);
// "KR-20: 0.712 (persons given every task: 5); standard error: 0.841".
QString reliabilityLine(const TestSummary& test);
// "Paris" 4 (right); "Rome" 1 (given more often than the right one)
QString answersLine(const TaskSummary& task);

} // namespace kx::kxtool::summary
