#pragma once
// Task lines of a test file and the task entries of the source: a type name
// (single, multiple, ordering, text, points, click, matching) and the fields
// of that type.
#include "source_context.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

inline constexpr int taskFieldCount = 16;
inline constexpr int taskFieldCountLong = 28;
inline constexpr int maxTaskLines = 10000;

QStringList packTask(const YAML::Node& task, const QString& where, SourceContext& ctx);
YAML::Node describeTask(const QStringList& fields);

} // namespace kx::kxtool
