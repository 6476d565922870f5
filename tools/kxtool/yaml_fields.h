#pragma once
// Reading the values of a test source: every value becomes the exact text of
// one field of the test file, so numbers are kept as written ("0,5" stays
// "0,5") and only checked for what the program can read.
#include "source_context.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

// The text of a scalar, or nothing (with an error) for a list or a mapping.
// A null value (key with nothing after it) is the empty text. The text must
// not hold "@" (it separates fields) or a line break (it separates lines),
// and every character must exist in Windows-1251.
std::optional<QString> fieldText(const YAML::Node& node, const QString& where, SourceContext& ctx);

// Like fieldText, but "@" is allowed (for text that is not a field).
std::optional<QString> lineText(const YAML::Node& node, const QString& where, SourceContext& ctx);

// Like fieldText, and the text must not hold the given separator either.
std::optional<QString> itemText(const YAML::Node& node, QChar separator, const QString& where,
                                SourceContext& ctx);

// A decimal number, written with "." or "," ("85", "0.5", "0,5"); kept as written.
std::optional<QString> numberText(const YAML::Node& node, const QString& where, SourceContext& ctx);
// A weight: a number, or empty (counts as 0).
std::optional<QString> weightText(const YAML::Node& node, const QString& where, SourceContext& ctx);
// A whole number from -32768 to 32767, kept as written.
std::optional<QString> integerText(const YAML::Node& node, const QString& where,
                                   SourceContext& ctx);
// true/false, yes/no, on/off or 1/0.
std::optional<bool> flagValue(const YAML::Node& node, const QString& where, SourceContext& ctx);

// True when text reads as a number whatever the machine's decimal separator.
bool isNumberText(const QString& text);
bool isIntegerText(const QString& text);

// Checks that node is a mapping holding only the given keys; reports the others.
bool checkMapping(const YAML::Node& node, const QStringList& keys, const QString& where,
                  SourceContext& ctx);
// Checks that node is a list with at most maxItems entries.
bool checkList(const YAML::Node& node, int maxItems, const QString& where, SourceContext& ctx);

// The value of a key in a mapping, found by its text (keys 5 and "5" are one).
YAML::Node valueOf(const YAML::Node& mapping, const QString& key);

// A node that stands for "not given".
YAML::Node undefinedNode();

inline QString keyText(const YAML::Node& key) {
    return QString::fromStdString(key.Scalar());
}

} // namespace kx::kxtool
