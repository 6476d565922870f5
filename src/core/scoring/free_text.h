#pragma once
// How a typed answer is made comparable with the accepted answers.
#include <QString>

namespace kx::scoring {

// Runs of blanks reduced the way typed answers have always been compared:
// runs of five, then four, three, two and two again become one blank.
QString reducedBlanks(const QString& text);

// The typed text trimmed, its upper-case prompt removed, blanks reduced: what
// a training test records as the answer given.
QString preparedFreeText(const QString& typed);

} // namespace kx::scoring
