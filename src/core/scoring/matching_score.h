#pragma once
// Scoring of a matching answer. A pairs string is two-character pairs (left
// item number, right item number) joined by ";", for example "13;21;35".
#include <QString>

namespace kx::scoring {

// Adds a pair unless the given pairs already hold it (two lines between the
// same items count once).
QString addPair(const QString& given, const QString& pair);

// Wrong given pairs plus right pairs that were not given. Pairs are looked
// up by substring search, as the pairs strings are compared everywhere.
int matchingMistakes(const QString& given, const QString& sSoot4);

// Sum_otv of the given pairs against the right pairs sSoot4; nothing given
// scores 0.
float scoreMatching(const QString& given, const QString& sSoot4, float Max_otv);

} // namespace kx::scoring
