/*
 * Combines several ports::Dictionary objects into one check. open collects them in the given
 * language order, knows accepts a word that any of them knows, and suggestions merges their
 * proposals.
 */
#include "core/spelling/speller.h"

namespace kx::spelling {
namespace {

constexpr qsizetype maxSuggestions = 12;

} // namespace

QStringList checkLanguages(text::Language language) {
    // Ukrainian gets uk_UA; every other language falls back to ru_RU.
    const QString own =
        language == text::Language::Ukrainian ? QStringLiteral("uk_UA") : QStringLiteral("ru_RU");
    return {own, QStringLiteral("en_US")};
}

std::optional<Speller> Speller::open(ports::Dictionaries& dictionaries,
                                     const QStringList& languages) {
    Speller speller;
    for (const QString& language : languages) {
        std::shared_ptr<ports::Dictionary> dictionary = dictionaries.open(language);
        if (dictionary)
            speller.dictionaries.push_back(std::move(dictionary));
        else if (language == languages.value(0))
            return std::nullopt;
    }
    // Also reached with an empty language list, which opens nothing.
    if (speller.dictionaries.empty())
        return std::nullopt;
    return speller;
}

bool Speller::knows(const QString& word) const {
    for (const auto& dictionary : dictionaries) {
        if (dictionary->knows(word))
            return true;
    }
    return false;
}

QStringList Speller::suggestions(const QString& word) const {
    QStringList all;
    for (const auto& dictionary : dictionaries) {
        for (const QString& suggestion : dictionary->suggestions(word)) {
            // Duplicates are dropped and the list stops growing at 12: 10 suggestions from the
            // first dictionary plus 5 from the second, one of them a repeat, give 12.
            if (!all.contains(suggestion) && all.size() < maxSuggestions)
                all.append(suggestion);
        }
    }
    return all;
}

} // namespace kx::spelling
