#include "core/tasks/recorded_answer.h"

#include "core/text/blanks.h"

namespace kx::tasks {
namespace {} // namespace

QString recordedMultipleChoice(const QStringList& tickedCellTexts) {
    return tickedCellTexts.join(QStringLiteral("; "));
}

QString recordedOrdering(const QStringList& itemTextsInClickOrder) {
    return itemTextsInClickOrder.join(u';');
}

QString preparedFreeText(const QString& typed) {
    QString text = text::trimBlanks(typed);
    text.remove(QStringLiteral("ВВЕДИТЕ ОТВЕТ"));
    // Runs of five, four, three, two blanks, then two once more: the way
    // answers have always been compared, so a recorded answer matches scoring.
    for (int run : {5, 4, 3, 2, 2})
        text.replace(QString(run, u' '), QStringLiteral(" "));
    return text;
}

QString recordedPicturePoints(const QList<QPoint>& points) {
    QStringList parts;
    parts.reserve(points.size());
    for (const QPoint& point : points)
        parts.append(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()));
    return parts.join(QStringLiteral("; "));
}

QString recordedPictureClick(float x, float y, text::DecimalSeparator separator) {
    return text::singleText(x, separator) + u';' + text::singleText(y, separator);
}

} // namespace kx::tasks
