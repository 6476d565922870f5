#pragma once
// The program's small windows for a whole run: the requests are recorded
// like FakeModalWindows does, but the matching window is the real window
// model, on which the scripted lines are drawn with the mouse before OK.
#include "core/ports/modal_windows.h"
#include "core/ports/pictures.h"
#include "core/ports/random.h"
#include "core/ports/text_measure.h"
#include "core/view/matching_window.h"

#include <QList>
#include <QPair>
#include <optional>

namespace kx::testing {

class DemoModalWindows final : public ports::ModalWindows {
public:
    DemoModalWindows(ports::Random& random, const ports::TextMeasure& measure,
                     const ports::Pictures& pictures);

    // The pairs to draw (left item text, right item text); with none the
    // window is left by "next task" without an answer.
    std::optional<QList<QPair<QString, QString>>> pairsToDraw;

    QList<ports::FeedbackRequest> feedback;
    QList<ports::CongratulationRequest> congratulations;
    QList<ports::AnimationRequest> animations;
    QList<ports::MatchingInput> matchingInputs;
    QList<ports::MatchingOutcome> matchingOutcomes;

    void showFeedback(const ports::FeedbackRequest& r) override { feedback.append(r); }
    void showCongratulation(const ports::CongratulationRequest& r) override {
        congratulations.append(r);
    }
    void showAnimation(const ports::AnimationRequest& r) override { animations.append(r); }
    ports::MatchingOutcome runMatching(const ports::MatchingInput& input) override;

private:
    ports::Random& random;
    const ports::TextMeasure& measure;
    const ports::Pictures& pictures;
};

} // namespace kx::testing
