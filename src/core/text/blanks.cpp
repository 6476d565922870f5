/*
 * Strips leading and trailing U+0020 blanks only; empty or all-blank text gives an empty string.
 */
#include "core/text/blanks.h"

namespace kx::text {

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

} // namespace kx::text
