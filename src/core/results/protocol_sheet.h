#pragma once
// The protocol workbook as plain data: every cell with its text or number,
// the formats and the page. The workbook writer and the printer only draw
// what this says, so the layout rules live and are tested here alone.
#include "core/text/numbers.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kx::results {

inline constexpr int protocolSheetColumns = 5; // a to e
// The first sheet row of the task rows (protocol row 1).
inline constexpr int firstTaskSheetRow = 10;

// Rows are numbered from 1 and columns from 0 (a), as a cell reference reads.
struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
    std::optional<double> number; // a number cell; text is then empty
    bool bold = false;
    bool operator==(const SheetCell&) const = default;
};

struct SheetRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    [[nodiscard]] bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const SheetRange&) const = default;
};

// Margins in centimetres; the page is A4 portrait, fitted to one page wide.
struct SheetPage {
    double leftRightCm = 2.0;
    double topBottomCm = 2.5;
    double headerFooterCm = 1.3;
    int fitToPagesWide = 1;
    int fitToPagesTall = 111;
};

struct ProtocolSheet {
    std::vector<SheetCell> cells; // in writing order: by row, then by column
    // Widths of columns a to e in character units.
    std::array<double, protocolSheetColumns> columnWidths{5, 45, 30, 14, 16};
    SheetRange wrapped;  // text wraps inside these cells
    SheetRange bordered; // thin continuous borders of automatic colour around each cell
    SheetPage page;

    [[nodiscard]] const SheetCell* cellAt(int row, int column) const;
};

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

// The start line's prefix in cell a5; the read-back drops the first 24
// characters of that cell whichever language wrote it.
QString startLinePrefix(bool ukrainian);

// "A1", "E12": the reference of a cell.
QString cellReference(int row, int column);

} // namespace kx::results
