// A bank written as GIFT. Ordering and picture tasks have no GIFT form.
#include "bank_gift.h"
#include "bank_gift_parts.h"

namespace kx::kxtool {
namespace {

// A weight of 0.5 gives "%50%".
QString percent(double weight) {
    return QStringLiteral("%") + weightString(weight * 100) + QStringLiteral("%");
}

QString choiceAnswers(const BankQuestion& q) {
    // For a single choice, the choice with the highest weight is the right one, and the first such
    // choice on a tie. For a multiple choice best stays -1, so every choice is written with "~".
    qsizetype best = -1;
    if (q.kind == BankKind::Single)
        for (qsizetype i = 0; i < q.choices.size(); ++i)
            if (best < 0 || q.choices.at(i).weight > q.choices.at(best).weight)
                best = i;
    QStringList parts;
    for (qsizetype i = 0; i < q.choices.size(); ++i) {
        const BankChoice& c = q.choices.at(i);
        const bool right = i == best;
        const QString weight =
            (right ? c.weight == 1 : c.weight == 0) ? QString() : percent(c.weight);
        parts << (right ? u'=' : u'~') + weight + escapeGift(c.text);
    }
    return parts.join(u' ');
}

QString textAnswers(const BankQuestion& q) {
    QStringList parts;
    for (const BankChoice& c : q.choices)
        parts << u'=' + (c.weight == 1 ? QString() : percent(c.weight)) + escapeGift(c.text);
    return parts.join(u' ');
}

QString matchingAnswers(const BankQuestion& q, QStringList& lost) {
    QStringList parts;
    QList<int> leftUsed, rightUsed;
    for (const auto& [left, right] : q.pairs) {
        // Pairs count from 1. A second pair for the same left item, or a number past the end of
        // its list, is left out.
        if (leftUsed.contains(left) || left > q.items.size() || right > q.right.size()) {
            lost << QStringLiteral("a pair GIFT cannot hold: left out");
            continue;
        }
        leftUsed << left;
        rightUsed << right;
        parts << u'=' + escapeGift(q.items.at(left - 1)) + QStringLiteral(" -> ") +
                     escapeGift(q.right.at(right - 1));
    }
    if (leftUsed.size() < q.items.size() || rightUsed.size() < q.right.size())
        lost << QStringLiteral("items that match nothing");
    // GIFT has no score for the task as a whole, so any weight other than 1 is noted.
    if (q.weight != 1)
        lost << QStringLiteral("the task's weight %1").arg(weightString(q.weight));
    return parts.join(u' ');
}

QString questionText(const BankQuestion& q, QStringList& lost) {
    // With a picture, the text switches to "[html]": it is HTML-escaped, then GIFT-escaped, and
    // the "=" in src is written "\=".
    if (q.picture.isEmpty())
        return escapeGift(q.question);
    lost << QStringLiteral("the picture %1 is linked, not embedded: keep it beside the file")
                .arg(q.picture.name);
    QString html = q.question.toHtmlEscaped();
    return QStringLiteral("[html]") + escapeGift(html) +
           QStringLiteral(" <img src\\=\"%1\">").arg(escapeGift(q.picture.name.toHtmlEscaped()));
}

} // namespace

QByteArray writeGift(const Bank& bank, QStringList& losses) {
    QString out;
    QString category;
    for (qsizetype n = 0; n < bank.questions.size(); ++n) {
        const BankQuestion& q = bank.questions.at(n);
        QStringList lost;
        QString answers;
        if (q.kind == BankKind::Single || q.kind == BankKind::Multiple)
            answers = choiceAnswers(q);
        else if (q.kind == BankKind::Text)
            answers = textAnswers(q);
        else if (q.kind == BankKind::Matching)
            answers = matchingAnswers(q, lost);
        else
            lost << QStringLiteral("GIFT has no ordering or picture task: left out");
        // A question with no answers is left out, including a matching task whose pairs were all
        // dropped, though its losses are still reported.
        const QString text = answers.isEmpty() ? QString() : questionText(q, lost);
        for (const QString& what : lost)
            losses << lossLine(n + 1, q.name, what);
        if (answers.isEmpty())
            continue;
        // A category line is written only when a non-empty category differs from the last one.
        if (q.category != category && !q.category.isEmpty())
            out += QStringLiteral("$CATEGORY: %1\n\n").arg(q.category);
        category = q.category;
        if (!q.name.isEmpty())
            out += QStringLiteral("::%1::").arg(escapeGift(q.name));
        out += text + QStringLiteral(" {") + answers + QStringLiteral("}\n\n");
    }
    return out.toUtf8();
}

} // namespace kx::kxtool
