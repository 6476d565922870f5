// Picture points and picture click: regions "x1,y1,x2,y2" in pixels of the
// picture, each with a weight (1 unless given). Points use cells 1 to 6,
// click all twelve.
#include "task_parts.h"
#include "texts.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

// Picture points use cells 1 to 6; the other type uses all answerCells.
constexpr int pointsRegions = 6;

int regionLimit(TaskType type) {
    return type == TaskType::PicturePoints ? pointsRegions : answerCells;
}

const QString plainRegionWeight = QStringLiteral("1");
const QString regionExpected =
    QStringLiteral("expected a region: four whole numbers x1,y1,x2,y2 (left, top, right, bottom "
                   "in pixels of the picture)");

// A list such as [10, 20, 30, 40] is joined to "10,20,30,40". Elements that cannot be read become
// empty parts and fail the check. Text is taken as it is and must pass isRegionText.
std::optional<QString> regionOf(const YAML::Node& node, const QString& where, SourceContext& ctx) {
    if (node.IsSequence()) {
        QStringList parts;
        for (std::size_t i = 0; i < node.size(); ++i)
            parts << fieldText(node[i], where, ctx).value_or(QString());
        if (parts.size() == 4 && isRegionText(parts.join(u',')))
            return parts.join(u',');
        ctx.error(node, where, regionExpected);
        return std::nullopt;
    }
    auto text = fieldText(node, where, ctx);
    if (text && !isRegionText(*text)) {
        ctx.error(node, where, regionExpected);
        return std::nullopt;
    }
    return text;
}

// regions: [10, 20, 30, 40]: one region's numbers written as the list itself.
bool isFlatRegion(const YAML::Node& list) {
    if (!list.IsSequence() || list.size() != 4)
        return false;
    // Every one of the four elements must be an integer scalar, so a list of four "x1,y1,x2,y2"
    // strings is not taken as flat.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].IsScalar() || !isIntegerText(QString::fromStdString(list[i].Scalar())))
            return false;
    return true;
}

} // namespace

// Needs exactly four comma-separated parts, each an integer by isIntegerText: "1,2,3" and
// "1,2,3,4,5" both fail.
bool isRegionText(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts)
        if (!isIntegerText(part))
            return false;
    return true;
}

// A flat list is rejected as a whole, with a hint. Entry i goes to cell i + 1; an entry that fails
// leaves its cell as it was instead of shifting the later regions up.
void packRegions(const YAML::Node& task, TaskType type, QStringList& fields, const QString& where,
                 SourceContext& ctx) {
    const YAML::Node list = valueOf(task, "regions");
    const QString at = childPath(where, "regions");
    if (!list.IsDefined())
        return;
    if (isFlatRegion(list)) {
        ctx.error(list, at,
                  Texts::tr("a region is one entry of four numbers: write regions: [[x1, y1, "
                            "x2, y2]] or regions: [\"x1,y1,x2,y2\"]"));
        return;
    }
    if (!checkList(list, regionLimit(type), at, ctx))
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int cell = static_cast<int>(i) + 1;
        const YAML::Node entry = list[i];
        const QString entryAt = childPath(at, cell);
        std::optional<QString> region;
        std::optional<QString> weight = plainRegionWeight;
        if (entry.IsMap()) {
            if (!checkMapping(entry, {"region", "weight"}, entryAt, ctx))
                continue;
            region = regionOf(valueOf(entry, "region"), childPath(entryAt, "region"), ctx);
            if (const YAML::Node w = valueOf(entry, "weight"); w.IsDefined())
                weight = weightText(w, childPath(entryAt, "weight"), ctx);
        } else {
            region = regionOf(entry, entryAt, ctx);
        }
        if (region && weight) {
            fields[cellField(cell)] = *region;
            fields[weightField(cell)] = *weight;
        }
    }
}

// The list ends at the first cell that is not region text, so a gap hides every later region. A
// weight of "1" gives the plain "x1,y1,x2,y2" string.
void describeRegions(const QStringList& fields, TaskType type, YAML::Node& task) {
    YAML::Node list(YAML::NodeType::Sequence);
    for (int cell = 1; cell <= regionLimit(type) && isRegionText(cellOf(fields, cell)); ++cell) {
        const QString weight = describedWeight(weightOf(fields, cell));
        if (weight == plainRegionWeight) {
            list.push_back(textNode(cellOf(fields, cell)));
        } else {
            YAML::Node entry(YAML::NodeType::Map);
            entry["region"] = cellOf(fields, cell).toStdString();
            entry["weight"] = weight.toStdString();
            list.push_back(entry);
        }
    }
    if (list.size() > 0)
        task["regions"] = list;
}

} // namespace kx::kxtool
