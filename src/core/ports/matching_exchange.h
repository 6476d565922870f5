#pragma once
// What the main window and the matching window hand each other through the
// modal-windows port.
#include <QString>

namespace kx::ports {

// The members of the main window that the matching window reads when it
// opens. sSoot4 and time are also handed back, changed, in the outcome.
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

// What the window hands back to the main window when it closes. The answer
// fields (sSoot4, constr_ovt, Sum_otv, Soot_OK, showFeedback) matter only
// when AnsSoot is set; AnsSootPageDown only when it is not.
struct MatchingOutcome {
    bool AnsSoot = false;
    bool AnsSootPageDown = false;
    QString sSoot4;     // the given pairs after OK, else the right pairs as they came
    QString constr_ovt; // the pair text for the protocol
    float Sum_otv = 0.0f;
    bool Soot_OK = false;
    float time = 0.0f;         // the remaining seconds, counted down meanwhile
    bool showFeedback = false; // the feedback window is to be shown for the score
};

} // namespace kx::ports
