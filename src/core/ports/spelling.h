#pragma once
// Spelling dictionaries and the spelling window. The dictionaries are opened
// one language at a time ("ru_RU", "uk_UA", "en_US"); which languages a check
// uses and how their answers combine is the core's rule.
#include <QString>
#include <QStringList>
#include <memory>

namespace kx::spelling {
class SpellingWalk;
struct SpellingTexts;
} // namespace kx::spelling

namespace kx::ports {

class Dictionary {
public:
    virtual ~Dictionary() = default;
    [[nodiscard]] virtual bool knows(const QString& word) const = 0;
    [[nodiscard]] virtual QStringList suggestions(const QString& word) const = 0;
};

class Dictionaries {
public:
    virtual ~Dictionaries() = default;
    // nullptr when the language's dictionary is not installed or cannot be read.
    [[nodiscard]] virtual std::unique_ptr<Dictionary> open(const QString& language) = 0;
};

// The spelling dialog: shows the walk's stops and forwards the person's
// choices to it; returns when the walk is finished or the window is closed.
class SpellingWindow {
public:
    virtual ~SpellingWindow() = default;
    virtual void run(spelling::SpellingWalk& walk, const spelling::SpellingTexts& texts) = 0;
};

} // namespace kx::ports
