#pragma once
// A workbook sheet as plain data: every cell with its text or number, the
// formats and the page. Writers and printers only draw what this says.
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kx::ports {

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

    [[nodiscard]] const SheetCell* cellAt(int row, int column) const {
        for (const SheetCell& cell : cells)
            if (cell.row == row && cell.column == column)
                return &cell;
        return nullptr;
    }
};

} // namespace kx::ports
