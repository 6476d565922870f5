#pragma once
// Dictionaries that know the words a test gives them, and a spelling window
// that answers from a script and records each stop it was shown.
#include "core/ports/spelling.h"
#include "core/spelling/spelling_texts.h"
#include "core/spelling/spelling_walk.h"
#include "fake_clock.h"

#include <QHash>
#include <QSet>
#include <deque>
#include <functional>

namespace kx::testing {

class FakeDictionaries final : public ports::Dictionaries {
public:
    struct Words {
        QSet<QString> known;
        QHash<QString, QStringList> suggestions;
    };
    QHash<QString, Words> installed; // by language code
    QStringList opened;

    std::unique_ptr<ports::Dictionary> open(const QString& language) override;
};

class FakeSpellingWindow final : public ports::SpellingWindow {
public:
    using Step = std::function<void(spelling::SpellingWalk&)>;
    std::deque<Step> steps; // one per stop; the walk is closed when they run out
    FakeClock* clock = nullptr;
    int secondsSpent = 0; // moved on the clock while the window is open
    QList<spelling::SpellingStop> stops;
    QList<spelling::SpellingTexts> texts;
    int runs = 0;

    void run(spelling::SpellingWalk& walk, const spelling::SpellingTexts& shownTexts) override;
};

} // namespace kx::testing
