#pragma once
// Blanks only: tabs and other white space are part of a text here, as they
// were for every rule that trims answers and fields.
#include <QString>

namespace kx::text {

QString trimBlanks(const QString& text);

} // namespace kx::text
