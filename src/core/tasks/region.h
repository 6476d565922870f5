#pragma once
// Regions of picture tasks: "x1,y1,x2,y2" in pixels of the picture, origin at
// its top left corner, edges belonging to the region.
#include "core/tasks/task_row.h"

#include <QString>
#include <optional>

namespace kx::tasks {

struct Region {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool operator==(const Region&) const = default;
};

enum class RegionCellKind { None, Region, Malformed };

struct RegionCell {
    RegionCellKind kind = RegionCellKind::None;
    Region region;
};

// An empty cell or one blank: no region. Four whole numbers separated by
// commas (blanks around them allowed): a region. Anything else is malformed.
RegionCell readRegionCell(const QString& cell);

// The region of a cell; a malformed cell counts as no region, so a faulty
// test cannot stop a test run.
std::optional<Region> regionOf(const QString& cell);

// Picture points read cells 1 to 6, picture click all twelve; 0 for others.
int regionCellCount(TaskType type);

// For the teacher's tool: cell n of the row is malformed as a region.
bool isMalformedRegion(const TaskRow& row, int n);

} // namespace kx::tasks
