#pragma once
// The recorded answer of a task (Protok_tab column 5), shown next to the
// right answer in review. One form per type; matching keeps the pairs string
// of the matching window as it is.
#include "core/text/numbers.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace kx::tasks {

// Single choice: the chosen cell's text as written (a picture's file name).
inline QString recordedSingleChoice(const QString& cellText) {
    return cellText;
}

// Multiple choice: the ticked cells' texts in cell order, joined by "; ".
QString recordedMultipleChoice(const QStringList& tickedCellTexts);

// Ordering: the items' shown texts (a picture's file name) in the order
// clicked, joined by ";".
QString recordedOrdering(const QStringList& itemTextsInClickOrder);

// Free text as prepared for scoring, before upper-casing: blanks trimmed, the
// box's upper-case prompt removed, runs of blanks reduced.
QString preparedFreeText(const QString& typed);
inline QString recordedFreeText(const QString& typed) {
    return preparedFreeText(typed);
}

// Picture points: "x,y" of every point in the order set, whole pixels,
// joined by "; ".
QString recordedPicturePoints(const QList<QPoint>& points);

// Picture click: x and y as decimal numbers, joined by ";".
QString recordedPictureClick(float x, float y, text::DecimalSeparator separator);

} // namespace kx::tasks
