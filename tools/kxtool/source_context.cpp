#include "source_context.h"

#include <yaml-cpp/yaml.h>

namespace kx::kxtool {

QString errorText(const SourceError& error) {
    QString text;
    if (error.line > 0)
        text = QStringLiteral("line %1: ").arg(error.line);
    if (!error.where.isEmpty())
        text += error.where + QStringLiteral(": ");
    return text + error.message;
}

void SourceContext::error(const YAML::Node& at, const QString& where, const QString& message) {
    errorAtLine(lineOf(at), where, message);
}

void SourceContext::errorAtLine(int line, const QString& where, const QString& message) {
    found.append({line, where, message});
}

// yaml-cpp marks count lines from 0, hence the + 1; 0 stands for no known line, for undefined
// nodes and null marks.
int lineOf(const YAML::Node& node) {
    if (!node.IsDefined())
        return 0;
    const YAML::Mark mark = node.Mark();
    return mark.is_null() ? 0 : mark.line + 1;
}

// Joins path steps with " › "; an empty parent makes the child the whole path.
QString childPath(const QString& parent, const QString& child) {
    return parent.isEmpty() ? child : parent + QStringLiteral(" › ") + child;
}

QString childPath(const QString& parent, qsizetype oneBasedIndex) {
    return childPath(parent, QString::number(oneBasedIndex));
}

} // namespace kx::kxtool
