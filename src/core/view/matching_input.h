#pragma once
// The members of the main window that the matching window reads when it
// opens. sSoot4 and time are also handed back, changed, in the outcome.
#include <QString>

namespace kx::view {

struct MatchingInput {
    QString sSoot1; // the question
    QString sSoot2; // left items joined by ";"
    QString sSoot3; // right items joined by ";"
    QString sSoot4; // the right pairs, "13;21;35"
    QString sSoot5; // the pairs given before, only in the review pass
    float Max_otv = 0.0f;
    bool Trenag = false;
    int povtor = 0;
    bool Utoch = false;
    QString FilenamePath; // the test's folder with its final separator
    bool ViewCurrentRez = true;
    float time = 0.0f; // remaining seconds of the test
    QString caption;   // the main window's caption at the moment
};

} // namespace kx::view
