#pragma once
// The texts of the spelling window, Russian or Ukrainian.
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

// sLang "Ukr" selects the Ukrainian texts.
SpellingTexts spellingTexts(const QString& sLang);

} // namespace kx::spelling
