// The answer part of a GIFT question, by kind: true/false, multiple choice,
// short answer, matching and numerical.
#include "bank_gift_parts.h"
#include "bank_text.h"

#include <QRegularExpression>

namespace kx::kxtool {
namespace {

struct GiftItem {
    // Whether the item is a right answer ('=') or a wrong one ('~').
    QChar mark; // '=' or '~'
    QString text;
    std::optional<double> weight; // from "%50%", as a share
};

// Items start at each "=" or "~" that is not escaped; "%w%" and "#feedback" taken off.
QList<GiftItem> giftItems(const QString& body, QStringList& lost) {
    // Text before the first mark is dropped. A backslash is copied with the character after it, so
    // escapes stay for unescapeGift and indexOfUnescaped to handle later.
    QList<GiftItem> items;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == u'\\') {
            if (!items.isEmpty())
                items.last().text += body.mid(i, 2);
            ++i;
        } else if (c == u'=' || c == u'~') {
            items.append({c, {}, {}});
        } else if (!items.isEmpty()) {
            items.last().text += c;
        }
    }
    // The weight must open the item, after blanks only: "%50%" gives 0.5 and "%-25%" gives -0.25.
    static const QRegularExpression weightForm(QStringLiteral("^\\s*%(-?[0-9]+(\\.[0-9]+)?)%"));
    for (GiftItem& item : items) {
        if (const auto m = weightForm.match(item.text); m.hasMatch()) {
            item.weight = m.captured(1).toDouble() / 100;
            item.text = item.text.mid(m.capturedLength());
        }
        // Everything after the first unescaped "#" is feedback and is cut off.
        if (const qsizetype hash = indexOfUnescaped(item.text, QStringLiteral("#")); hash >= 0) {
            noteLoss(lost, QStringLiteral("per-answer feedback"));
            item.text = item.text.left(hash);
        }
        item.text = item.text.trimmed();
    }
    return items;
}

void readChoice(const QList<GiftItem>& items, BankQuestion& q) {
    const auto rightOnes =
        std::count_if(items.begin(), items.end(), [](const GiftItem& i) { return i.mark == u'='; });
    // Exactly one "=" makes a single choice; none or several make a multiple choice.
    q.kind = rightOnes == 1 ? BankKind::Single : BankKind::Multiple;
    for (const GiftItem& item : items)
        q.choices.append(
            {unescapeGift(item.text), item.weight.value_or(item.mark == u'=' ? 1.0 : 0.0)});
}

void readMatching(const QList<GiftItem>& items, BankQuestion& q) {
    QList<std::pair<QString, QString>> pairs;
    for (const GiftItem& item : items) {
        const qsizetype arrow = indexOfUnescaped(item.text, QStringLiteral("->"));
        // Items without an unescaped "->" are ignored.
        if (arrow >= 0)
            pairs.append({unescapeGift(item.text.left(arrow)).trimmed(),
                          unescapeGift(item.text.mid(arrow + 2)).trimmed()});
    }
    setMatching(q, pairs);
}

// "3.14", "3.14:0.01" or "1..5": the exact value when there is one.
std::optional<QString> exactNumber(const QString& text, QStringList& lost) {
    bool ok = false;
    // A range is kept only when both ends are equal: "2..2" gives "2", while "1..5" is noted and
    // left out.
    if (const qsizetype dots = text.indexOf(QStringLiteral("..")); dots >= 0) {
        const QString low = text.left(dots).trimmed(), high = text.mid(dots + 2).trimmed();
        if (low.toDouble(&ok) == high.toDouble() && ok)
            return low;
        noteLoss(lost, QStringLiteral("the range %1 cannot be checked: answer left out").arg(text));
        return std::nullopt;
    }
    const QString value = text.section(u':', 0, 0).trimmed();
    // "3.14:0.01" gives the value "3.14" and a tolerance of 0.01; a tolerance that does not parse
    // counts as 0 and is dropped without a note.
    const double tolerance = text.contains(u':') ? text.section(u':', 1).toDouble() : 0;
    value.toDouble(&ok);
    if (!ok) {
        noteLoss(lost, QStringLiteral("\"%1\" is not a number: answer left out").arg(text));
        return std::nullopt;
    }
    if (tolerance != 0)
        noteLoss(lost, QStringLiteral("tolerance %1 dropped: only %2 is accepted")
                           .arg(text.section(u':', 1).trimmed(), value));
    return value;
}

void readNumerical(const QString& body, BankQuestion& q, QStringList& lost) {
    // A numerical question becomes a text task whose accepted answers are the forms numberForms
    // gives for each exact value.
    q.kind = BankKind::Text;
    QList<GiftItem> items = giftItems(body, lost);
    if (items.isEmpty())
        items = giftItems(u'=' + body, lost);
    for (const GiftItem& item : items) {
        // "~" items are wrong numbers and are not kept.
        if (item.mark != u'=')
            continue;
        if (const auto value = exactNumber(unescapeGift(item.text), lost))
            for (const QString& form : numberForms(*value))
                q.choices.append({form, item.weight.value_or(1.0)});
    }
}

void readTrueFalse(const QString& body, const BankReadOptions& options, BankQuestion& q,
                   QStringList& lost) {
    // The caller passes a non-empty body that matched truthForm, so its first letter tells true
    // from false.
    const bool truth = body.front().toUpper() == u'T';
    if (body.contains(u'#'))
        noteLoss(lost, QStringLiteral("per-answer feedback"));
    q.kind = BankKind::Single;
    q.choices = {{options.trueText, truth ? 1.0 : 0.0}, {options.falseText, truth ? 0.0 : 1.0}};
}

} // namespace

// Checks come in a fixed order: general feedback after "####" is cut off first, an empty body is
// an essay and fails, a leading "#" is numerical, then true/false, and otherwise the items decide.
bool readGiftAnswers(const QString& answers, const BankReadOptions& options, BankQuestion& q,
                     QStringList& lost) {
    QString body = answers;
    if (const qsizetype general = indexOfUnescaped(body, QStringLiteral("####")); general >= 0) {
        noteLoss(lost, QStringLiteral("general feedback"));
        body = body.left(general);
    }
    body = body.trimmed();
    // Matches only a whole body of T, TRUE, F or FALSE in any case, with an optional "#feedback"
    // after it.
    static const QRegularExpression truthForm(QStringLiteral("^(T|TRUE|F|FALSE)\\s*(#.*)?$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    if (body.isEmpty()) {
        noteLoss(lost, QStringLiteral("an essay: left out"));
        return false;
    }
    if (body.startsWith(u'#')) {
        readNumerical(body.mid(1), q, lost);
    } else if (truthForm.match(body).hasMatch()) {
        readTrueFalse(body, options, q, lost);
    } else {
        const QList<GiftItem> items = giftItems(body, lost);
        const bool matching = std::any_of(items.begin(), items.end(), [](const GiftItem& i) {
            return indexOfUnescaped(i.text, QStringLiteral("->")) >= 0;
        });
        const bool choice = std::any_of(items.begin(), items.end(),
                                        [](const GiftItem& i) { return i.mark == u'~'; });
        // Any "->" makes the question matching, even when other items are choices; with no "~" and
        // no arrow, every item is an accepted short answer.
        if (matching) {
            readMatching(items, q);
        } else if (choice) {
            readChoice(items, q);
        } else {
            q.kind = BankKind::Text;
            for (const GiftItem& item : items)
                q.choices.append({unescapeGift(item.text), item.weight.value_or(1.0)});
        }
    }
    return true;
}

} // namespace kx::kxtool
