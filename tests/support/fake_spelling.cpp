/*
 * Fake dictionaries hand out their own copy of the words a test installed for a language. The fake
 * spelling window plays scripted steps against a SpellingWalk, one step per stop, and records each
 * stop and each set of texts it was shown.
 */
#include "fake_spelling.h"

namespace kx::testing {
namespace {

class FakeDictionary final : public ports::Dictionary {
public:
    explicit FakeDictionary(FakeDictionaries::Words words) : words(std::move(words)) {}
    bool knows(const QString& word) const override { return words.known.contains(word); }
    QStringList suggestions(const QString& word) const override {
        return words.suggestions.value(word);
    }

private:
    FakeDictionaries::Words words;
};

} // namespace

std::unique_ptr<ports::Dictionary> FakeDictionaries::open(const QString& language) {
    opened.append(language);
    // The language is recorded in opened even when it is not installed, in which case nullptr is
    // returned.
    if (!installed.contains(language))
        return nullptr;
    return std::make_unique<FakeDictionary>(installed.value(language));
}

void FakeSpellingWindow::run(spelling::SpellingWalk& walk,
                             const spelling::SpellingTexts& shownTexts) {
    ++runs;
    texts.append(shownTexts);
    // The clock moves once per run, by secondsSpent, before any stop is handled.
    if (clock != nullptr)
        clock->advance(secondsSpent);
    while (!walk.finished()) {
        // Each stop is recorded before its step runs. When the script runs out, the walk is closed
        // and the loop ends. A step that leaves the walk unfinished leads on to the next stop.
        stops.append(walk.stop());
        if (steps.empty()) {
            walk.close();
            break;
        }
        Step step = std::move(steps.front());
        steps.pop_front();
        step(walk);
    }
}

} // namespace kx::testing
