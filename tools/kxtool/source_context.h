#pragma once
// Collects the mistakes found in a test source, each with the line it sits on
// (from the YAML parser's marks), where it is and what was expected.
#include <QList>
#include <QString>

namespace YAML {
class Node;
}

namespace kx::kxtool {

struct SourceError {
    int line = 0; // 1-based; 0 when the place is not known
    QString where;
    QString message;
};

// "line 12: tasks › 3 › weight: expected a number ..."
QString errorText(const SourceError& error);

class SourceContext {
public:
    void error(const YAML::Node& at, const QString& where, const QString& message);
    void errorAtLine(int line, const QString& where, const QString& message);
    const QList<SourceError>& errors() const { return found; }
    bool ok() const { return found.isEmpty(); }

private:
    QList<SourceError> found;
};

// The 1-based line of a node, or 0 for nodes built in memory.
int lineOf(const YAML::Node& node);

// "tasks › 3": the place of a child for messages.
QString childPath(const QString& parent, const QString& child);
QString childPath(const QString& parent, qsizetype oneBasedIndex);

} // namespace kx::kxtool
