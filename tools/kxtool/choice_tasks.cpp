// Single choice, multiple choice and free text: a list of cells, each with a
// weight. A plain entry of options is a wrong option (weight 0), `right:`
// marks a right one (weight 1); a plain entry of answers is an accepted
// answer (weight 1); {text, weight} gives any weight.
#include "task_parts.h"
#include "yaml_fields.h"

namespace kx::kxtool {
namespace {

// Free text entries sit under "answers" and choice entries under "options"; packing and describing
// both use this key.
QString listKey(TaskType type) {
    return type == TaskType::FreeText ? QStringLiteral("answers") : QStringLiteral("options");
}

// A bare entry is an accepted answer in free text (weight 1) but a wrong option in a choice
// (weight 0).
QString plainWeight(TaskType type) {
    return type == TaskType::FreeText ? QStringLiteral("1") : QStringLiteral("0");
}

const QString rightWeight = QStringLiteral("1");

struct WeightedText {
    QString text, weight;
};

// Three entry forms. A scalar takes the plain weight. A map with `right` may hold only that key
// and takes weight 1. Any other map may hold `text` and `weight`. The result is nullopt whenever
// one part fails.
std::optional<WeightedText> packEntry(const YAML::Node& entry, TaskType type, const QString& where,
                                      SourceContext& ctx) {
    if (!entry.IsMap()) {
        auto text = fieldText(entry, where, ctx);
        return text ? std::optional(WeightedText{*text, plainWeight(type)}) : std::nullopt;
    }
    if (valueOf(entry, "right").IsDefined()) {
        if (!checkMapping(entry, {"right"}, where, ctx))
            return std::nullopt;
        auto text = fieldText(valueOf(entry, "right"), childPath(where, "right"), ctx);
        return text ? std::optional(WeightedText{*text, rightWeight}) : std::nullopt;
    }
    if (!checkMapping(entry, {"text", "weight"}, where, ctx))
        return std::nullopt;
    auto text = fieldText(valueOf(entry, "text"), childPath(where, "text"), ctx);
    const YAML::Node weightNode = valueOf(entry, "weight");
    // A map without `weight` falls back to the type's plain weight.
    auto weight = weightNode.IsDefined() ? weightText(weightNode, childPath(where, "weight"), ctx)
                                         : std::optional(plainWeight(type));
    if (!text || !weight)
        return std::nullopt;
    return WeightedText{*text, *weight};
}

} // namespace

void packChoice(const YAML::Node& task, TaskType type, QStringList& fields, const QString& where,
                SourceContext& ctx) {
    const QString key = listKey(type);
    const YAML::Node list = valueOf(task, key);
    const QString at = childPath(where, key);
    // A missing list packs nothing, and checkList also holds the list to at most answerCells
    // entries.
    if (!list.IsDefined() || !checkList(list, answerCells, at, ctx))
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Cells are 1-based, so list entry 0 goes to cell 1.
        const int cell = static_cast<int>(i) + 1;
        const QString entryAt = childPath(at, cell);
        const auto entry = packEntry(list[i], type, entryAt, ctx);
        if (!entry)
            continue;
        // The empty text is reported but still stored, since describeChoice stops at the first
        // empty cell.
        if (entry->text.isEmpty())
            ctx.error(list[i], entryAt,
                      QStringLiteral("an empty text would end the list here; give a text"));
        fields[cellField(cell)] = entry->text;
        fields[weightField(cell)] = entry->weight;
    }
}

void describeChoice(const QStringList& fields, TaskType type, YAML::Node& task) {
    YAML::Node list(YAML::NodeType::Sequence);
    // Stops at the first empty cell, matching how an empty text ends the list.
    for (int cell = 1; cell <= answerCells && !cellOf(fields, cell).isEmpty(); ++cell) {
        const QString text = cellOf(fields, cell);
        const QString weight = describedWeight(weightOf(fields, cell));
        // The plain weight is compared first. So in free text a weight of "1" becomes a bare
        // entry, while for options the same "1" becomes `right:`.
        if (weight == plainWeight(type)) {
            list.push_back(textNode(text));
        } else if (weight == rightWeight) {
            YAML::Node right(YAML::NodeType::Map);
            right["right"] = text.toStdString();
            list.push_back(right);
        } else {
            YAML::Node entry(YAML::NodeType::Map);
            entry["text"] = text.toStdString();
            entry["weight"] = weight.toStdString();
            list.push_back(entry);
        }
    }
    // No key is written for a task with no filled cells.
    if (list.size() > 0)
        task[listKey(type).toStdString()] = list;
}

} // namespace kx::kxtool
