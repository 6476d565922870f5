/*
 * Builds loss lines as question N "name": what, leaving out the name part when it is empty, and
 * prints weights with up to ten significant digits.
 */
#include "bank_model.h"

namespace kx::kxtool {

void Bank::lose(qsizetype questionNumber, const QString& name, const QString& what) {
    losses << lossLine(questionNumber, name, what);
}

QString lossLine(qsizetype questionNumber, const QString& name, const QString& what) {
    QString line = QStringLiteral("question %1").arg(questionNumber);
    if (!name.isEmpty())
        line += QStringLiteral(" \"%1\"").arg(name);
    return line + QStringLiteral(": ") + what;
}

QString weightString(double weight) {
    return QString::number(weight, 'g', 10);
}

} // namespace kx::kxtool
