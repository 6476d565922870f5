/*
 * Splits ordering cells at their first blank into a code and an item text, and reads a row's codes
 * for scoring and review.
 */
#include "core/tasks/ordering_cell.h"

namespace kx::tasks {

OrderingCell orderingCell(const QString& cell) {
    OrderingCell result;
    const qsizetype blank = cell.indexOf(u' ');
    if (blank < 0) {
        result.itemText = cell;
        return result;
    }
    result.hasCode = true;
    result.code = cell.left(blank);
    result.itemText = cell.mid(blank + 1);
    // A cell ending in its first blank is hidden. Example: "12 " gives code "12" and empty item
    // text.
    result.hidden = result.itemText.isEmpty();
    return result;
}

std::optional<QString> orderCodeOf(const TaskRow& row, int n) {
    if (n < 1 || n > lastOrderingCell)
        return std::nullopt;
    OrderingCell cell = orderingCell(answerCell(row, n));
    if (!cell.hasCode)
        return std::nullopt;
    return cell.code;
}

bool isValidOrderCode(const QString& code) {
    if (code.isEmpty())
        return false;
    // Every character must be a digit from 1 to 9, so "0" and "1a" both fail.
    for (QChar c : code)
        if (c < u'1' || c > u'9')
            return false;
    return true;
}

} // namespace kx::tasks
