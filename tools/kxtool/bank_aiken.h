#pragma once
// Aiken: a question line, options "A. text" or "A) text", then "ANSWER: B".
#include "bank_build.h"

namespace kx::kxtool {

Bank readAiken(const QByteArray& bytes);
// True when the text reads as Aiken: an "ANSWER:" line after lettered options.
bool looksLikeAiken(const QString& text);

} // namespace kx::kxtool
