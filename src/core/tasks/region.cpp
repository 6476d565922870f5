/*
 * Parses region cells into none, region or malformed, and gives the number of cells a picture task
 * reads. regionOf and isMalformedRegion are both narrow views of readRegionCell.
 */
#include "core/tasks/region.h"

namespace kx::tasks {

RegionCell readRegionCell(const QString& cell) {
    RegionCell result;
    if (cell.isEmpty() || cell == u" ")
        return result;
    const QStringList parts = cell.split(u',');
    // Set before the checks, so every early return from here on reports the cell as malformed.
    result.kind = RegionCellKind::Malformed;
    if (parts.size() != 4)
        return result;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        // Example: "1,2,3" fails the count of parts above, and "1,2,3,x" fails here on its fourth
        // part.
        std::optional<int> value = text::toInteger(parts[i]);
        if (!value)
            return result;
        values[i] = *value;
    }
    result.kind = RegionCellKind::Region;
    result.region = {values[0], values[1], values[2], values[3]};
    return result;
}

std::optional<Region> regionOf(const QString& cell) {
    const RegionCell read = readRegionCell(cell);
    if (read.kind != RegionCellKind::Region)
        return std::nullopt;
    return read.region;
}

int regionCellCount(TaskType type) {
    switch (type) {
    case TaskType::PicturePoints:
        return 6;
    case TaskType::PictureClick:
        return answerCellCount;
    default:
        return 0;
    }
}

bool isMalformedRegion(const TaskRow& row, int n) {
    return readRegionCell(answerCell(row, n)).kind == RegionCellKind::Malformed;
}

} // namespace kx::tasks
