#pragma once
// What the bank readers share: decoding the file, the true/false options,
// turning a right sequence into an ordering task and pairs into a matching
// task, and fitting each question into what a task line can hold.
#include "bank_model.h"

#include <span>
#include <utility>

namespace kx::kxtool {

struct BankReadOptions {
    QString folder; // where pictures linked from the bank are looked for; empty: none
    QString trueText = QStringLiteral(u"Верно");
    QString falseText = QStringLiteral(u"Неверно");
};

// UTF-8 (a byte order mark is skipped), or Windows-1251 when the bytes are not UTF-8.
QString decodeBankText(const QByteArray& bytes);

// Whether a question's texts still need cleaning (writableText), or are
// already in the form it gives.
enum class BankTexts { AsRead, Final };

// Counts questions as the bank lists them, so losses name the bank's own numbering.
class BankBuilder {
public:
    explicit BankBuilder(Bank& bank) : bank(bank) {}
    // The next question of the bank: its number for messages.
    qsizetype next() { return ++seen; }
    qsizetype current() const { return seen; }
    // Texts cleaned (unless already final), lists cut to what a task line
    // holds, each loss named.
    void add(BankQuestion&& question, QStringList lost, BankTexts texts = BankTexts::AsRead);
    void drop(const QString& name, const QString& what);

private:
    Bank& bank;
    qsizetype seen = 0;
};

// The items in an order other than the right one (the same for the same
// items), the right order as their code.
void setOrdering(BankQuestion& question, const QStringList& rightOrder);
// Left and right texts of each pair (an empty left text: a right item that
// matches nothing); the right list is put in an order of its own.
void setMatching(BankQuestion& question, std::span<const std::pair<QString, QString>> pairs);
inline void setMatching(BankQuestion& question, const QList<std::pair<QString, QString>>& pairs) {
    setMatching(question, std::span(pairs.constData(), std::size_t(pairs.size())));
}

// "3.14" also accepted as "3,14".
QStringList numberForms(const QString& number);

} // namespace kx::kxtool
