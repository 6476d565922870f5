/*
 * Reads Aiken question banks line by line. Text lines gather into the pending question, lettered
 * option lines attach to it, and an ANSWER line closes it through finish, which hands a
 * single-choice question to the BankBuilder. A line that breaks this pattern, or a question still
 * open at the end, is reported as a drop on the builder and left out.
 */
#include "bank_aiken.h"

#include "bank_text.h"

#include <QRegularExpression>

namespace kx::kxtool {
namespace {

const QRegularExpression& optionForm() {
    // Captures the option letter and the text after "." or ")" and at least one space.
    static const QRegularExpression form(QStringLiteral("^([A-Z])[.)]\\s+(.*)$"));
    return form;
}
const QRegularExpression& answerForm() {
    static const QRegularExpression form(QStringLiteral("^ANSWER:\\s*([A-Z])\\s*$"));
    return form;
}

struct Pending {
    QStringList question;
    QList<std::pair<QChar, QString>> options;
};

// Each option weighs 1 when its letter is the answer and 0 otherwise. When no letter matches, the
// choices are cleared, so the builder finds no checkable answer and leaves the question out. The
// pending question is then reset for the next one.
void finish(Pending& p, QChar answer, BankBuilder& builder) {
    builder.next();
    BankQuestion q;
    q.kind = BankKind::Single;
    q.question = p.question.join(u' ');
    bool found = false;
    for (const auto& [letter, text] : p.options) {
        q.choices.append({text, letter == answer ? 1.0 : 0.0});
        found = found || letter == answer;
    }
    QStringList lost;
    if (!found) {
        q.choices.clear();
        noteLoss(lost, QStringLiteral("the answer %1 names no option").arg(answer));
    }
    builder.add(std::move(q), lost);
    p = {};
}

} // namespace

// An ANSWER line counts only after some option line, so text with an answer line but no options is
// not taken for Aiken.
bool looksLikeAiken(const QString& text) {
    bool option = false;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (optionForm().match(trimmed).hasMatch())
            option = true;
        else if (option && answerForm().match(trimmed).hasMatch())
            return true;
    }
    return false;
}

Bank readAiken(const QByteArray& bytes) {
    Bank bank;
    BankBuilder builder(bank);
    Pending pending;
    for (const QString& line : decodeBankText(bytes).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (const auto a = answerForm().match(trimmed); a.hasMatch()) {
            finish(pending, a.captured(1).front(), builder);
        } else if (const auto o = optionForm().match(trimmed);
                   o.hasMatch() && !pending.question.isEmpty()) {
            pending.options.append({o.captured(1).front(), o.captured(2)});
        } else if (pending.options.isEmpty()) {
            pending.question << trimmed;
        } else {
            // Text after the options without an ANSWER line drops the open question and starts a
            // new one from this line.
            builder.next();
            builder.drop({}, QStringLiteral("a line after the options without \"ANSWER:\": "
                                            "question left out"));
            pending = {};
            pending.question << trimmed;
        }
    }
    if (!pending.question.isEmpty()) {
        builder.next();
        builder.drop({}, QStringLiteral("no \"ANSWER:\" line: question left out"));
    }
    return bank;
}

} // namespace kx::kxtool
