/*
 * Builds and scores matching answers kept as ';'-joined pair strings, turning the given and right
 * pairs into a mistake count for the shared mistake rule.
 */
#include "core/scoring/matching_score.h"

#include "core/scoring/mistake_rule.h"

#include <QStringList>

namespace kx::scoring {

QString addPair(const QString& given, const QString& pair) {
    if (given.isEmpty())
        return pair;
    if (given.contains(pair))
        return given;
    return given + u';' + pair;
}

// For example, given "13;22" against right "13;21": 13 is found and 22 is wrong, so the mistakes
// are 1 + 2 − 1 = 2.
int matchingMistakes(const QString& given, const QString& sSoot4) {
    const QStringList givenPairs = given.split(u';');
    int found = 0;
    int wrong = 0;
    for (const QString& pair : givenPairs) {
        if (sSoot4.contains(pair))
            ++found;
        else
            ++wrong;
    }
    // An empty list of right pairs has no parts at all.
    const int rightCount = sSoot4.isEmpty() ? 0 : static_cast<int>(sSoot4.split(u';').size());
    return wrong + rightCount - found;
}

float scoreMatching(const QString& given, const QString& sSoot4, float Max_otv) {
    // An empty given string would split into one empty pair, which every string contains, so it is
    // answered 0 here first.
    if (given.isEmpty())
        return 0.0f;
    return scoreByMistakes(Max_otv, matchingMistakes(given, sSoot4));
}

} // namespace kx::scoring
