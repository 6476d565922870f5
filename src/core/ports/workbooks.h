#pragma once
// Spreadsheet workbooks: the protocol is written as one, and the previous
// protocol is read back from one. The real implementation writes and reads
// the files itself, with no spreadsheet application; tests record the sheets.
#include "core/ports/workbook_sheet.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace kx::ports {

// The columns a read keeps, one bit each: bit 0 for column A, up to Z.
using WorkbookColumns = std::uint32_t;
[[nodiscard]] constexpr WorkbookColumns workbookColumn(int column) {
    return WorkbookColumns{1} << column;
}
inline constexpr WorkbookColumns allWorkbookColumns = workbookColumn(26) - 1;

struct WorkbookCell {
    QString text; // numbers too, as the workbook holds them
    std::optional<double> number;
    bool operator==(const WorkbookCell&) const = default;
};

// The cells of a workbook's first sheet, by (row from 1, column from 0).
struct WorkbookContent {
    std::map<std::pair<int, int>, WorkbookCell> cells;
    [[nodiscard]] QString text(int row, int column) const {
        const auto found = cells.find({row, column});
        return found == cells.end() ? QString() : found->second.text;
    }
    [[nodiscard]] std::optional<double> number(int row, int column) const {
        const auto found = cells.find({row, column});
        return found == cells.end() ? std::nullopt : found->second.number;
    }
};

// A workbook made in memory, to be saved by the caller.
struct WorkbookBytes {
    std::optional<QByteArray> bytes;
    QString error; // why the workbook could not be made, in words
};

struct WorkbookRead {
    std::optional<WorkbookContent> content;
    QString error; // why the workbook could not be read, in words
};

class Workbooks {
public:
    virtual ~Workbooks() = default;
    // The sheet as the bytes of a workbook file; the caller saves them.
    [[nodiscard]] virtual WorkbookBytes make(const ProtocolSheet& sheet) = 0;
    // Reads the first sheet's cells in rows 1 .. lastRow and the columns given.
    [[nodiscard]] virtual WorkbookRead read(const QString& path, int lastRow,
                                            WorkbookColumns columns) = 0;
};

} // namespace kx::ports
