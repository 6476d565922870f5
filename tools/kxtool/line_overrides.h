#pragma once
// The escape hatch that lets a source describe any test file: per line,
// `raw` sets fields by number (a mapping) or gives the whole line (a list),
// and `fields` sets how many fields the line has.
#include "source_context.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

inline constexpr int maxFieldsPerLine = 1000;

// True when the line node gives its whole line as a `raw` list.
bool hasRawLine(const YAML::Node& lineNode);

// Applies `raw` and `fields` of lineNode (a mapping, or undefined for none) to fields.
void applyLineOverrides(const YAML::Node& lineNode, QStringList& fields, const QString& where,
                        SourceContext& ctx);

// Writes into lineNode the `raw` and `fields` entries that turn the fields a
// friendly description gives (packed) into the file's own (actual).
void describeLineOverrides(const QStringList& packed, const QStringList& actual,
                           YAML::Node& lineNode);

// A `raw` list holding the whole line.
YAML::Node rawLineNode(const QStringList& fields);

} // namespace kx::kxtool
