// Free text and ordering: answers compared as text with the cells.
#include "core/flow/answering/scoring_record.h"

#include "core/flow/answering/scoring_types.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/recorded_answer.h"
#include "core/tasks/task_row.h"
#include "core/text/blanks.h"

namespace kx::flow {
namespace {

// The review pass prefills the box with the right answer followed by this.
const QString givenAnswerMark = QStringLiteral("(Дан ответ:");

// Accepted answers are compared in the order 1, 7, 2, 8, ... 6, 12.
constexpr int freeTextCellOrder[] = {1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12};

QString comparableAnswer(SessionContext& session, int t) {
    const QString typed = session.view.Text1.caption;
    setProtocolAnswer(session, text::trimBlanks(typed));
    QString a = tasks::preparedFreeText(typed);
    if (recordsAnswers(session))
        recordedAnswer(session, t) = a;
    if (session.model.options.Trenag && session.state.povtor > 1) {
        const qsizetype p = a.indexOf(givenAnswerMark);
        if (p >= 1)
            a = a.left(p);
    }
    return text::trimBlanks(a.toUpper());
}

QString comparableCell(const QString& cell) {
    return reducedBlanks(text::trimBlanks(cell.toUpper()));
}

// Item d (0 to 11) of an ordering task as the protocol and the record show it.
struct OrderingItem {
    bool picture = false;
    QString shown;  // Var_ekr for a picture item, else the numbered caption
    QString record; // Var_ekr for a picture item, else the caption without "n:  "
};

OrderingItem orderingItem(const SessionContext& session, int d) {
    const auto n = static_cast<std::size_t>(d);
    OrderingItem item;
    item.picture = session.view.Picture2[n].visible;
    if (item.picture) {
        item.shown = session.task.Var_ekr[n];
        item.record = item.shown;
    } else {
        item.shown = session.view.Ch[n].caption;
        item.record = item.shown.mid(4);
    }
    return item;
}

void keepOrderingAnswer(SessionContext& session, int t) {
    const QString order = session.state.constr_ovt;
    QString answerText;
    QString record = recordedAnswer(session, t);
    for (qsizetype k = 0; k < order.size(); ++k) {
        const int d = order[k].digitValue() - 1;
        if (d < 0 || d >= view::optionCount)
            continue;
        const OrderingItem item = orderingItem(session, d);
        if (item.picture)
            appendJoined(answerText, QString::number(k + 1) + QStringLiteral(": ") + item.shown,
                         QStringLiteral("; "));
        else
            appendJoined(answerText, item.shown, QStringLiteral(", "));
        appendJoined(record, item.record, QStringLiteral(";"));
    }
    setProtocolAnswer(session, answerText);
    if (recordsAnswers(session))
        recordedAnswer(session, t) = record;
}

} // namespace

QString reducedBlanks(const QString& text) {
    QString result = text;
    for (int run : {5, 4, 3, 2, 2})
        result.replace(QString(run, u' '), QStringLiteral(" "));
    return result;
}

void scoreFreeText(SessionContext& session, int t) {
    session.view.Command23.visible = false;
    const QString a = comparableAnswer(session, t);
    const auto& row = session.model.Tab_vop[static_cast<std::size_t>(t)];
    for (int n : freeTextCellOrder) {
        const QString& cell = tasks::answerCell(row, n);
        if (cell.isEmpty() || comparableCell(cell) != a)
            continue;
        // Every match overwrites: the last cell in the order decides.
        session.state.Sum_otv = tasks::weightOf(row, n, session.state.separator).value_or(0.0f);
    }
}

void scoreOrdering(SessionContext& session, int t) {
    const auto& row = session.model.Tab_vop[static_cast<std::size_t>(t)];
    for (int n = 1; n <= tasks::lastOrderingCell; ++n) {
        const std::optional<QString> code = tasks::orderCodeOf(row, n);
        if (!code || code->isEmpty() || *code != session.state.constr_ovt)
            continue;
        session.state.Sum_otv = tasks::weightOf(row, n, session.state.separator).value_or(0.0f);
    }
    keepOrderingAnswer(session, t);
    session.state.constr_ovt.clear();
}

} // namespace kx::flow
