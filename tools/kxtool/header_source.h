#pragma once
// Line 1 of a test file (title, comment, marks, range, count, time, list
// conditions, refinement) and its keys in the source.
#include "source_context.h"

#include "core/testfile/header_fields.h"

#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

namespace field = testfile::headerField;
inline constexpr int headerFieldCount = field::required;
inline constexpr int headerFieldCountWithRefinement = field::withRefinement;
inline constexpr int headerTimeField = field::time;

// The keys of the source's top level that describe the header line.
const QStringList& headerKeys();

// The texts the protocol switches add to the comment; the program finds them
// anywhere in the comment, ignoring letter case.
inline constexpr const char16_t* protocolKeyword = u"Протокол тестирования.";
inline constexpr const char16_t* printKeyword = u"Печать протокола.";
inline constexpr const char16_t* retestKeyword =
    u"Дополнительные условия формирования списка заданий.";

QStringList packHeader(const YAML::Node& root, int taskCount, SourceContext& ctx);

// Adds the header's keys (and what the friendly form cannot say) to root.
void describeHeader(const QStringList& fields, int taskCount, YAML::Node& root);

} // namespace kx::kxtool
