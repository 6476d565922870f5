#pragma once
// Shared by the task types: where the answer cells and their weights sit in
// a task line, and the per-type packers and describers.
#include "source_context.h"

#include "core/tasks/task_type.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

inline constexpr int answerCells = 12;
inline constexpr int illustrationField = 13;

// Field of answer cell n (1..12) and of its weight in a task line.
constexpr int cellField(int cell) {
    return cell <= 6 ? cell : cell + 9;
}
constexpr int weightField(int cell) {
    return cell <= 6 ? cell + 6 : cell + 15;
}

inline QString fieldAt(const QStringList& fields, int index) {
    return index < fields.size() ? fields.at(index) : QString();
}
inline QString cellOf(const QStringList& fields, int cell) {
    return fieldAt(fields, cellField(cell));
}
inline QString weightOf(const QStringList& fields, int cell) {
    return fieldAt(fields, weightField(cell));
}

// A weight written back in the source: the text, or a placeholder when the
// file holds something that is not a number (the line's `raw` then fixes it).
QString describedWeight(const QString& weight);
// A scalar node for a text or number kept as written.
YAML::Node textNode(const QString& text);

using tasks::TaskType;

// Single choice, multiple choice and free text: options or answers with weights.
void packChoice(const YAML::Node& task, TaskType type, QStringList& fields, const QString& where,
                SourceContext& ctx);
void describeChoice(const QStringList& fields, TaskType type, YAML::Node& task);

void packOrdering(const YAML::Node& task, QStringList& fields, const QString& where,
                  SourceContext& ctx);
void describeOrdering(const QStringList& fields, YAML::Node& task);

// Picture points and picture click: regions of the picture with weights.
void packRegions(const YAML::Node& task, TaskType type, QStringList& fields, const QString& where,
                 SourceContext& ctx);
void describeRegions(const QStringList& fields, TaskType type, YAML::Node& task);
bool isRegionText(const QString& text);

void packMatching(const YAML::Node& task, QStringList& fields, const QString& where,
                  SourceContext& ctx);
void describeMatching(const QStringList& fields, YAML::Node& task);

} // namespace kx::kxtool
