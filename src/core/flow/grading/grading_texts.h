#pragma once
// The texts grading shows: the information screen at the start, the result
// message with the repeat offer, the congratulation and the slide result.
// Built from the session without showing anything, so each text can be
// checked exactly.
#include "core/flow/record/room.h"
#include "core/ports/dialogs.h"
#include "core/ports/modal_windows.h"
#include "core/testfile/header_fields.h"

#include <QString>
#include <QStringList>

namespace kx::flow {

inline QString lineBreak() {
    return QStringLiteral("\r\n");
}
bool isUkrainian(const RunState& state);

// p: Sum_ok × 100 / Sum_bal in single precision; 0 while nothing is listed.
float gainedPercent(const RunState& state);
// A percentage rounded to one decimal in its shortest form ("72,5", "75").
QString oneDecimalText(float percent, text::DecimalSeparator separator);

// The question and buttons of the result message.
struct RepeatOffer {
    QString question; // empty when nothing is offered
    ports::Buttons buttons = ports::Buttons::Ok;
    ports::Icon icon = ports::Icon::Information;
    std::optional<ports::Answer> defaultButton;
};
RepeatOffer repeatOffer(const SessionContext& session);

// "Сведения о тесте"; the Help button only in the Russian variant.
ports::Message informationMessage(const SessionContext& session);
// Told before the test when refinement may ask further tasks; empty otherwise.
QString refinementNotice(const SessionContext& session);

// The message that starts refinement.
ports::Message refinementStartMessage();

ports::Message resultMessage(const SessionContext& session, const RepeatOffer& offer);

ports::CongratulationRequest congratulationRequest(const SessionContext& session);

ports::AnimationRequest animationRequest(const SessionContext& session);

} // namespace kx::flow
