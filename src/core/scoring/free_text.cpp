#include "core/scoring/free_text.h"

#include "core/text/blanks.h"

namespace kx::scoring {

QString reducedBlanks(const QString& text) {
    QString result = text;
    for (int run : {5, 4, 3, 2, 2})
        result.replace(QString(run, u' '), QStringLiteral(" "));
    return result;
}

QString preparedFreeText(const QString& typed) {
    QString text = text::trimBlanks(typed);
    // Only the upper-case spelling: the box's own prompt is compared as typed.
    text.remove(QStringLiteral("ВВЕДИТЕ ОТВЕТ"));
    return reducedBlanks(text);
}

} // namespace kx::scoring
