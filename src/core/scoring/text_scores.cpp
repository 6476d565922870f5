// Free text and ordering: answers compared as text with the cells.
#include "core/scoring/free_text.h"
#include "core/scoring/type_scores.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/task_row.h"
#include "core/text/blanks.h"

namespace kx::scoring {
namespace {

// The review pass prefills the box with the right answer followed by this.
const QString givenAnswerMark = QStringLiteral("(Дан ответ:");

// Accepted answers are compared in the order 1, 7, 2, 8, ... 6, 12.
constexpr int freeTextCellOrder[] = {1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12};

QString comparableAnswer(const FreeTextAnswer& answer) {
    QString a = preparedFreeText(answer.typed);
    if (answer.review) {
        const qsizetype p = a.indexOf(givenAnswerMark);
        if (p >= 1)
            a = a.left(p);
    }
    return text::trimBlanks(a.toUpper());
}

QString comparableCell(const QString& cell) {
    return reducedBlanks(text::trimBlanks(cell.toUpper()));
}

} // namespace

float scoreFreeText(const testfile::TaskRow& row, const FreeTextAnswer& answer,
                    text::DecimalSeparator separator) {
    const QString a = comparableAnswer(answer);
    float result = 0.0f;
    for (int n : freeTextCellOrder) {
        const QString& cell = tasks::answerCell(row, n);
        // Every match overwrites: the last cell in the order decides.
        if (!cell.isEmpty() && comparableCell(cell) == a)
            result = tasks::weightOf(row, n, separator).value_or(0.0f);
    }
    return result;
}

float scoreOrdering(const testfile::TaskRow& row, const OrderingAnswer& answer,
                    text::DecimalSeparator separator) {
    float result = 0.0f;
    for (int n = 1; n <= tasks::lastOrderingCell; ++n) {
        const std::optional<QString> code = tasks::orderCodeOf(row, n);
        if (code && !code->isEmpty() && *code == answer.order)
            result = tasks::weightOf(row, n, separator).value_or(0.0f);
    }
    return result;
}

} // namespace kx::scoring
