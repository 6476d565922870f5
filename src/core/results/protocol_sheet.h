#pragma once
// The protocol workbook as plain data: every cell with its text or number,
// the formats and the page. The workbook writer and the printer only draw
// what this says, so the layout rules live and are tested here alone.
#include "core/ports/workbook_sheet.h"
#include "core/text/numbers.h"

#include <QString>
#include <vector>

namespace kx::results {

using ports::firstTaskSheetRow;
using ports::ProtocolSheet;
using ports::protocolSheetColumns;
using ports::SheetCell;
using ports::SheetPage;
using ports::SheetRange;

// One protocol row (Protok_tab columns 0 to 4 of rows 1 .. P_num - 1).
struct ProtocolRow {
    QString number;
    QString task;
    QString answer;
    QString closeness;  // Sum_otv / Max_otv rounded to 2 decimals, as text
    QString hundredths; // the task's share of the whole test in 1/100 %, as text
};

struct ProtocolInput {
    bool ukrainian = false;
    QString FileName;
    QString test_name;
    QString person;    // Protok_tab(0, 0)
    QString startedAt; // Protok_tab(1, 0)
    QString endedAt;
    QString rightPercent; // Sum_ok * 100 / Sum_bal rounded to one decimal, as text
    QString txt_2;
    std::vector<ProtocolRow> rows;
    text::DecimalSeparator separator;
};

[[nodiscard]] ProtocolSheet protocolSheet(const ProtocolInput& input);

// The fixed texts that begin the protocol's lines, for those who read a
// protocol back.
struct ProtocolLabels {
    QString title;  // a1
    QString test;   // a2
    QString topic;  // a3
    QString person; // a4
    QString start;  // a5
    QString end;    // a6
    QString result; // the share of right answers, followed by "%"
    QString mark;
};
[[nodiscard]] ProtocolLabels protocolLabels(bool ukrainian);

// The start line's prefix in cell a5; the read-back drops the first 24
// characters of that cell whichever language wrote it.
QString startLinePrefix(bool ukrainian);

// "A1", "E12": the reference of a cell.
QString cellReference(int row, int column);

} // namespace kx::results
