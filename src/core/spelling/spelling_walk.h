#pragma once
// The spelling dialog's walk through an answer: it stops at each word no
// dictionary knows, offers suggestions, and applies the person's choice to
// the text. The window only shows stop() and forwards the buttons here.
#include "core/spelling/speller.h"

#include <QHash>
#include <QSet>

namespace kx::spelling {

struct SpellingStop {
    QString word;
    QString sentence;     // the sentence that holds the word, trimmed
    qsizetype wordAt = 0; // where the word begins in the sentence
    QStringList suggestions;
};

class SpellingWalk {
public:
    SpellingWalk(QString text, Speller speller);

    [[nodiscard]] bool finished() const { return done; }
    // The misspelt word the walk stands at; empty when finished.
    [[nodiscard]] const SpellingStop& stop() const { return current; }
    // The text with every change made so far.
    [[nodiscard]] const QString& text() const { return answer; }

    void replace(const QString& replacement);
    // This word and its later occurrences become the replacement.
    void replaceAll(const QString& replacement);
    void skip();
    // This word and its later occurrences are left as they are.
    void skipAll();
    // The walk ends where it stands; changes made so far stay.
    void close();

private:
    void replaceCurrent(const QString& replacement);
    void moveOn();
    void stopAt(qsizetype start, qsizetype length);

    QString answer;
    Speller speller;
    SpellingStop current;
    qsizetype position = 0; // where the word stopped at begins
    qsizetype length = 0;
    QSet<QString> skipped;
    QHash<QString, QString> replacements;
    bool done = false;
};

// Words of a text: runs of letters, joined by an apostrophe or a hyphen
// that stands between two letters. Returns the start and length of the first
// word at or after from, or a length of 0.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};
[[nodiscard]] WordSpan nextWord(const QString& text, qsizetype from);

} // namespace kx::spelling
