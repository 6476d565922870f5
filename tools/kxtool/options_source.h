#pragma once
// Line 2 of a test file: the options (training, locked window, weight
// correction, start signal) and the slide-call block.
#include "source_context.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

inline constexpr int optionsFieldCount = 10;
inline constexpr int slideBlockField = 4;
inline constexpr int slideRecordLength = 55;
inline constexpr int slideTitleLength = 40;
inline constexpr int maxSlideRecords = 100;

// The keys of the source's top level that describe the options line.
const QStringList& optionsKeys();

QStringList packOptions(const YAML::Node& root, SourceContext& ctx);
void describeOptions(const QStringList& fields, YAML::Node& root);

struct SlideRecord {
    QString slide, count, first, last, handBack, title;
};
struct SlideBlock {
    QString threshold;
    QList<SlideRecord> records;
};
// Read as the program reads options field 4 (every part trimmed).
SlideBlock slideBlockOf(const QString& ppoint);

} // namespace kx::kxtool
