#pragma once
// Spreadsheet workbooks: the protocol is written as one, and the previous
// protocol is read back from one. The real implementation writes and reads
// the files itself, with no spreadsheet application; tests record the sheets.
#include "core/ports/workbook_sheet.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
    using Position = std::pair<int, int>;
    // In the order of their positions, each once: add them with set(). A
    // sheet lists its cells in that order, so reading one appends each.
    std::vector<std::pair<Position, WorkbookCell>> cells;

    // Puts the cell at its position, in place of one already there.
    void set(Position position, WorkbookCell cell) {
        if (cells.empty() || cells.back().first < position) {
            cells.emplace_back(position, std::move(cell));
            return;
        }
        const auto place = std::lower_bound(cells.begin(), cells.end(), position, before);
        if (place != cells.end() && place->first == position)
            place->second = std::move(cell);
        else
            cells.emplace(place, position, std::move(cell));
    }
    [[nodiscard]] QString text(int row, int column) const {
        const WorkbookCell* cell = find({row, column});
        return cell == nullptr ? QString() : cell->text;
    }
    [[nodiscard]] std::optional<double> number(int row, int column) const {
        const WorkbookCell* cell = find({row, column});
        return cell == nullptr ? std::nullopt : cell->number;
    }

private:
    static bool before(const std::pair<Position, WorkbookCell>& cell, Position position) {
        return cell.first < position;
    }
    [[nodiscard]] const WorkbookCell* find(Position position) const {
        const auto place = std::lower_bound(cells.begin(), cells.end(), position, before);
        return place != cells.end() && place->first == position ? &place->second : nullptr;
    }
};

// A workbook made in memory, to be saved by the caller.
struct WorkbookBytes {
    std::optional<QByteArray> bytes;
    QString error; // why the workbook could not be made, in words
    // No workbook code could be loaded at all; error is then the loader's own.
    bool libraryMissing = false;
};

struct WorkbookRead {
    std::optional<WorkbookContent> content;
    QString error;               // why the workbook could not be read, in words
    bool libraryMissing = false; // as in WorkbookBytes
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
