#pragma once
// Spelling lives in a library of its own (src/spelling) that the program
// loads when it first checks a word: Hunspell would otherwise be loaded at
// every start, and most tests check no spelling.
#include "core/ports/spelling.h"

namespace kx::platform {

// The entry point's name and type in the library; it returns the system's
// dictionaries.
inline constexpr const char* spellingModuleEntry = "kontrolixDictionaries";
using SpellingModuleEntry = ports::Dictionaries* (*)();

// The dictionaries port that loads the library when the first dictionary is
// opened. Without the library no dictionary opens, as when none is installed.
class LazyDictionaries final : public ports::Dictionaries {
public:
    [[nodiscard]] std::unique_ptr<ports::Dictionary> open(const QString& language) override;
};

} // namespace kx::platform
