// GIFT: questions separated by blank lines, "//" comment lines,
// "$CATEGORY:" lines, "::title::", a "[html]"-style format, and the answers
// in braces: "=right ~wrong", "~%50%partial", "#feedback", "T"/"F", "#3.14:0.01",
// "=left -> right". "\" escapes ~ = # { } : and \n is a line break.
#include "bank_gift.h"

#include "bank_gift_parts.h"
#include "bank_text.h"

namespace kx::kxtool {
namespace {

// One question's text, with the category in force when it began.
struct Block {
    QString text;
    QString category;
};

// Blocks end at blank lines and "$CATEGORY:" lines; "//" lines are skipped without ending a block.
// Prefixes are taken off in list order, so "$course$/top/Maths" becomes "top/Maths" and then
// "Maths".
QList<Block> blocks(const QString& text) {
    QList<Block> found;
    QString category;
    QString current;
    auto flush = [&] {
        if (!current.trimmed().isEmpty())
            found.append({current.trimmed(), category});
        current.clear();
    };
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("//")))
            continue;
        if (trimmed.isEmpty()) {
            flush();
        } else if (trimmed.startsWith(QStringLiteral("$CATEGORY:"))) {
            flush();
            category = trimmed.mid(10).trimmed();
            for (const char* top : {"$course$/", "$system$/", "$module$/", "top/"})
                if (category.startsWith(QLatin1String(top)))
                    category = category.mid(qsizetype(qstrlen(top)));
        } else {
            // The untrimmed line is kept, so inner indentation survives until the block is
            // trimmed.
            current += line + u'\n';
        }
    }
    flush();
    return found;
}

void readBlock(const Block& block, const BankReadOptions& options, BankBuilder& builder) {
    // Called before any drop or add for this block, including blocks that are left out.
    builder.next();
    QStringList lost;
    GiftQuestion parsed = splitGiftQuestion(block.text, lost);
    BankQuestion q;
    q.name = parsed.name;
    q.category = block.category;
    if (!parsed.hasAnswers) {
        builder.drop(q.name, QStringLiteral("a description without answers: left out"));
        return;
    }
    q.question = giftQuestionText(parsed, options, q.picture, lost);
    // On failure every loss becomes a reason for dropping the question; on success the losses go
    // with it.
    if (!readGiftAnswers(parsed.answers, options, q, lost)) {
        for (const QString& what : lost)
            builder.drop(q.name, what);
        return;
    }
    builder.add(std::move(q), lost);
}

} // namespace

Bank readGift(const QByteArray& bytes, const BankReadOptions& options) {
    Bank bank;
    BankBuilder builder(bank);
    QString text = decodeBankText(bytes);
    // Lines are made "\n"-only before splitting, which keeps "\r" out of question texts.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const Block& block : blocks(text))
        readBlock(block, options, builder);
    return bank;
}

} // namespace kx::kxtool
