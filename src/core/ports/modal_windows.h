#pragma once
// The program's own small modal windows. Each call returns when the window
// has closed. The Qt implementation shows real dialogs; tests record the
// requests and answer the matching window from a script.
#include "core/ports/matching_exchange.h"

#include <QString>

namespace kx::ports {

// frmSplash: the two-second acknowledgement of an answer that scored.
struct FeedbackRequest {
    QString caption; // "       Правильно!" or "    Частично правильно"
    QString label;   // "Абсолютно правильно!" or "Правильно на  75%"
    QString picturePath; // ok.gif or ok_.gif of the program's folder; empty when missing
    bool operator==(const FeedbackRequest&) const = default;
};

// frmGold: the congratulation for a run without a single mistake.
struct CongratulationRequest {
    QString caption;
    QString label;
    bool operator==(const CongratulationRequest&) const = default;
};

// frmAvi: the end of a test started from a presentation slide.
struct AnimationRequest {
    QString caption;
    QString label;
    QString clipPath; // Arrowhit.avi or Arrowmis.avi; empty when missing
    bool operator==(const AnimationRequest&) const = default;
};

class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    virtual void showFeedback(const FeedbackRequest& request) = 0;
    virtual void showCongratulation(const CongratulationRequest& request) = 0;
    virtual void showAnimation(const AnimationRequest& request) = 0;
    // frmSootv: runs the matching window to its end and hands back its outcome.
    virtual ports::MatchingOutcome runMatching(const ports::MatchingInput& input) = 0;
};

} // namespace kx::ports
