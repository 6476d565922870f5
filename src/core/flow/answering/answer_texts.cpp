/*
 * Writes down what an answer was, once it has been read from the display and scored. It builds the
 * protocol's answer text through setProtocolAnswer, and the recordedAnswer text when
 * recordsAnswers holds. keepAnswerTexts picks a keeper by the alternative the answer holds.
 * Ordering and picture points build their record onto whatever recordedAnswer already holds.
 * Ordering reads captions and pictures still on the display, so it must run before the display is
 * cleared.
 */
#include "core/flow/answering/answer_texts.h"

#include "core/flow/answering/scoring_record.h"
#include "core/scoring/free_text.h"
#include "core/text/blanks.h"
#include "core/text/numbers.h"

namespace kx::flow {
namespace {

void keepSingleChoice(SessionContext& session, int t, const scoring::SingleChoiceAnswer& a) {
    // chosenCell 0 means nothing was chosen, and neither text is set.
    if (a.chosenCell < 1)
        return;
    const QString& chosen = session.task.Var_otv[static_cast<std::size_t>(a.chosenCell - 1)];
    setProtocolAnswer(session, chosen);
    if (recordsAnswers(session))
        recordedAnswer(session.state, t) = chosen;
}

void keepMultipleChoice(SessionContext& session, int t, const scoring::MultipleChoiceAnswer& a) {
    QString answerText;
    // Ticked options are joined with "; ", in screen order, in both texts.
    for (int j = 0; j < a.ticked.size(); ++j) {
        if (!a.ticked.at(j))
            continue;
        const QString& option = session.task.Var_otv[static_cast<std::size_t>(j)];
        appendJoined(answerText, option, QStringLiteral("; "));
        if (recordsAnswers(session))
            appendJoined(recordedAnswer(session.state, t), option, QStringLiteral("; "));
    }
    setProtocolAnswer(session, answerText);
}

void keepFreeText(SessionContext& session, int t, const scoring::FreeTextAnswer& a) {
    // The protocol shows the typed text trimmed; the record keeps the form preparedFreeText makes
    // of it.
    setProtocolAnswer(session, text::trimBlanks(a.typed));
    if (recordsAnswers(session))
        recordedAnswer(session.state, t) = scoring::preparedFreeText(a.typed);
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
        // Drops the four characters "n:  " that the click put in front; e.g. "2:  Paris" gives
        // "Paris".
        item.record = item.shown.mid(4);
    }
    return item;
}

void keepOrdering(SessionContext& session, int t, const scoring::OrderingAnswer& a) {
    QString answerText;
    QString record = recordedAnswer(session.state, t);
    for (qsizetype k = 0; k < a.order.size(); ++k) {
        // Each digit of constr_ovt is a 1-based item; e.g. '3' gives item 2. A character that is
        // not a digit gives -2 and is skipped.
        const int d = a.order[k].digitValue() - 1;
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
        recordedAnswer(session.state, t) = record;
}

QString wholePixels(float value) {
    return QString::number(static_cast<int>(text::roundHalfEven(value)));
}

void keepPicturePoints(SessionContext& session, int t, const scoring::PicturePointsAnswer& a) {
    // E.g. points (100, 50) and (120, 80) give "…координатами: 100,50; 120,80".
    QString answerText = QStringLiteral("Указаны точки с координатами:");
    QString record = recordedAnswer(session.state, t);
    bool first = true;
    for (const auto& marker : a.markers) {
        if (!marker)
            continue;
        const QString point = wholePixels(marker->x) + u',' + wholePixels(marker->y);
        answerText += (first ? QStringLiteral(" ") : QStringLiteral("; ")) + point;
        first = false;
        appendJoined(record, point, QStringLiteral("; "));
    }
    setProtocolAnswer(session, answerText);
    if (recordsAnswers(session))
        recordedAnswer(session.state, t) = record;
}

} // namespace

// An alternative without a keeper here keeps nothing.
void keepAnswerTexts(SessionContext& session, int t, const scoring::Answer& answer) {
    if (const auto* a = std::get_if<scoring::SingleChoiceAnswer>(&answer))
        keepSingleChoice(session, t, *a);
    else if (const auto* a = std::get_if<scoring::MultipleChoiceAnswer>(&answer))
        keepMultipleChoice(session, t, *a);
    else if (const auto* a = std::get_if<scoring::FreeTextAnswer>(&answer))
        keepFreeText(session, t, *a);
    else if (const auto* a = std::get_if<scoring::OrderingAnswer>(&answer))
        keepOrdering(session, t, *a);
    else if (const auto* a = std::get_if<scoring::PicturePointsAnswer>(&answer))
        keepPicturePoints(session, t, *a);
}

} // namespace kx::flow
