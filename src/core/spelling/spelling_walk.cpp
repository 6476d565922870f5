/*
 * Walks a text and stops at each word the speller does not know, unless that word is skipped for
 * all or due for a replace-all. nextWord finds the words, moveOn advances from position and
 * applies stored replacements on the way, and stopAt records the stop for the window. Each button
 * method changes the text or the sets and then calls moveOn, so the walk either stands at a word
 * or is done; the constructor does the same to reach the first stop.
 */
#include "core/spelling/spelling_walk.h"

namespace kx::spelling {
namespace {

bool isJoiner(QChar c) {
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

// Line breaks end a sentence as well, so the sentence shown for a stop never spans two lines.
bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\n' || c == u'\r';
}

bool letterAt(const QString& text, qsizetype i) {
    return i >= 0 && i < text.size() && text.at(i).isLetter();
}

} // namespace

WordSpan nextWord(const QString& text, qsizetype from) {
    qsizetype start = from;
    while (start < text.size() && !text.at(start).isLetter())
        ++start;
    qsizetype end = start;
    // A joiner counts only when a letter follows it. Example: for "it's-" read from 0, the
    // apostrophe joins, but the final hyphen has nothing after it, so the span is start 0 and
    // length 4.
    while (letterAt(text, end) ||
           (end < text.size() && isJoiner(text.at(end)) && letterAt(text, end + 1)))
        ++end;
    // When no letter remains, start reaches the text size and the length is 0, which moveOn takes
    // as the end of the walk.
    return {start, end - start};
}

SpellingWalk::SpellingWalk(QString text, Speller speller)
    : answer(std::move(text)), speller(std::move(speller)) {
    moveOn();
}

void SpellingWalk::replace(const QString& replacement) {
    if (done)
        return;
    replaceCurrent(replacement);
    moveOn();
}

void SpellingWalk::replaceAll(const QString& replacement) {
    if (done)
        return;
    // Keyed by the exact word, so only later occurrences written in the same case are replaced.
    replacements.insert(current.word, replacement);
    replaceCurrent(replacement);
    moveOn();
}

void SpellingWalk::skip() {
    if (done)
        return;
    position += length;
    moveOn();
}

void SpellingWalk::skipAll() {
    if (done)
        return;
    skipped.insert(current.word);
    skip();
}

void SpellingWalk::close() {
    done = true;
    current = {};
}

void SpellingWalk::replaceCurrent(const QString& replacement) {
    // position and length still describe the current word as stopAt set them.
    answer.replace(position, length, replacement);
    // The replacement is the person's own choice: it is not checked again.
    position += replacement.size();
    length = 0;
}

void SpellingWalk::moveOn() {
    for (;;) {
        const WordSpan span = nextWord(answer, position);
        if (span.length == 0) {
            close();
            return;
        }
        const QString word = answer.mid(span.start, span.length);
        if (const auto found = replacements.constFind(word); found != replacements.cend()) {
            answer.replace(span.start, span.length, *found);
            // Position moves past the inserted text, so a replacement is never looked up again.
            // Example: with "colour" mapped to "color", "colour colour" is replaced at 0, position
            // becomes 5, and the next word is found at 6.
            position = span.start + found->size();
        } else if (skipped.contains(word) || speller.knows(word)) {
            position = span.start + span.length;
        } else {
            stopAt(span.start, span.length);
            return;
        }
    }
}

void SpellingWalk::stopAt(qsizetype start, qsizetype wordLength) {
    position = start;
    length = wordLength;
    qsizetype from = start;
    // Walks back to the character after the previous end mark, or to the start of the text.
    while (from > 0 && !endsSentence(answer.at(from - 1)))
        --from;
    qsizetype to = start + wordLength;
    while (to < answer.size() && !endsSentence(answer.at(to)))
        ++to;
    // A punctuation mark is kept in the shown sentence; a line break is left out.
    if (to < answer.size() && answer.at(to) != u'\n' && answer.at(to) != u'\r')
        ++to; // the sentence keeps its final mark
    QString sentence = answer.mid(from, to - from);
    qsizetype leading = 0;
    while (leading < sentence.size() && sentence.at(leading).isSpace())
        ++leading;
    current.word = answer.mid(start, wordLength);
    current.sentence = sentence.mid(leading).trimmed();
    // Counted from the sentence after its leading blanks are cut. Example: in "Hi.  Teh cat" with
    // the word at 5, from is 3 and leading is 2, so wordAt is 0.
    current.wordAt = start - from - leading;
    current.suggestions = speller.suggestions(current.word);
}

} // namespace kx::spelling
