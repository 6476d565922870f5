#pragma once
// Unpacking one line: a friendly description is kept only together with the
// `raw`/`fields` entries that make it give the line's exact fields back; when
// even that fails, the line is written whole as a `raw` list.
#include "source_context.h"

#include <QStringList>
#include <functional>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

using LinePacker = std::function<QStringList(const YAML::Node&, SourceContext&)>;

// friendly: the line's keys; overridesKey: where its `raw`/`fields` go
// ("" for the node itself). Returns the node to write.
YAML::Node describedLine(YAML::Node friendly, const QString& overridesKey,
                         const QStringList& actual, const LinePacker& pack);

} // namespace kx::kxtool
