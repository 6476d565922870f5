#pragma once
// The dictionaries a check uses, taken together: a word is right when any of
// them knows it. Russian and English, or Ukrainian and English when the
// program speaks Ukrainian.
#include "core/ports/spelling.h"
#include "core/text/language.h"

#include <optional>
#include <vector>

namespace kx::spelling {

// The languages of a check: the program's own language first.
QStringList checkLanguages(text::Language language);

class Speller {
public:
    // nullopt when the first language's dictionary cannot be opened; a
    // missing later one only narrows the check.
    [[nodiscard]] static std::optional<Speller> open(ports::Dictionaries& dictionaries,
                                                     const QStringList& languages);

    [[nodiscard]] bool knows(const QString& word) const;
    // The suggestions of every dictionary in language order, each once.
    [[nodiscard]] QStringList suggestions(const QString& word) const;

private:
    std::vector<std::shared_ptr<ports::Dictionary>> dictionaries;
};

} // namespace kx::spelling
