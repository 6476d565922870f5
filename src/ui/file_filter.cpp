/*
 * Converts the program's alternating description|patterns filter into Qt's "description
 * (patterns)" entries joined by ";;".
 */
#include "ui/file_filter.h"

#include <QStringList>

namespace kx::ui {

QString qtFileFilter(const QString& programFilter) {
    // Description and pattern list alternate, separated by "|".
    const QStringList parts = programFilter.split(u'|');
    QStringList filters;
    // "Tests|*.ktx;*.kts" gives "Tests (*.ktx *.kts)". An odd trailing part is dropped, and a
    // filter without "|" passes through unchanged.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    if (filters.isEmpty() && !programFilter.isEmpty())
        filters.append(programFilter);
    return filters.join(QStringLiteral(";;"));
}

} // namespace kx::ui
