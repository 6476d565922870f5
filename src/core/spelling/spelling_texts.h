#pragma once
// The texts of the spelling window, Russian or Ukrainian.
#include "core/text/language.h"

#include <QString>

namespace kx::spelling {

struct SpellingTexts {
    QString title;
    QString notInDictionary; // above the sentence with the misspelt word
    QString replaceWith;     // above the replacement box
    QString suggestionsLabel;
    QString noSuggestions;
    QString replace;
    QString replaceAll;
    QString skip;
    QString skipAll;
    QString close;
};

SpellingTexts spellingTexts(text::Language language);

} // namespace kx::spelling
