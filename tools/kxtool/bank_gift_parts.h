#pragma once
// The pieces of one GIFT question: its title, format, text and answer part,
// and the reading of the answer part by question kind.
#include "bank_build.h"

namespace kx::kxtool {

struct GiftQuestion {
    QString name;
    QString format; // "html", "markdown", "plain", "moodle" or empty
    QString before; // the text before the answers, escapes still in it
    QString after;  // text after the answers: a missing-word question
    QString answers;
    bool hasAnswers = false;
};

GiftQuestion splitGiftQuestion(const QString& block, QStringList& lost);
// The plain question text; the first picture it links becomes picture.
QString giftQuestionText(const GiftQuestion& parsed, const BankReadOptions& options,
                         BankPicture& picture, QStringList& lost);
// False when the question cannot become a task (the reason in lost).
bool readGiftAnswers(const QString& answers, const BankReadOptions& options, BankQuestion& q,
                     QStringList& lost);

qsizetype indexOfUnescaped(const QString& text, const QString& what, qsizetype from = 0);
QString unescapeGift(const QString& text);
QString escapeGift(const QString& text);

} // namespace kx::kxtool
