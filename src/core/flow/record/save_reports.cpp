/*
 * Turns a failed write outcome into a warning dialog; a successful outcome shows nothing, and
 * settings failures are shown at most once while settingsFailureShown stays set.
 */
#include "core/flow/record/save_reports.h"

namespace kx::flow {

void reportSaveFailure(SessionContext& session, const files::SaveOutcome& outcome) {
    if (outcome.ok())
        return;
    ports::Message message;
    message.title = QStringLiteral("Kontrolix");
    message.text = files::saveFailureMessage(outcome);
    message.icon = ports::Icon::Warning;
    session.ports.dialogs.message(message);
}

void reportSettingsFailure(SessionContext& session, const files::SaveOutcome& outcome) {
    if (outcome.ok() || session.memory.settingsFailureShown)
        return;
    session.memory.settingsFailureShown = true;
    reportSaveFailure(session, outcome);
}

} // namespace kx::flow
