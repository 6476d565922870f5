#pragma once
// Telling the person that a file was not written: every writer returns an
// outcome, and the flow decides here what to show of it.
#include "core/files/save_file.h"
#include "core/flow/record/session_context.h"

namespace kx::flow {

// Tells the person that a file was not written, naming it and the cause.
void reportSaveFailure(SessionContext& session, const files::SaveOutcome& outcome);

// The same for the user's settings file, once per run: it is written on
// every opening, and one full disk should not bring a message each time.
void reportSettingsFailure(SessionContext& session, const files::SaveOutcome& outcome);

} // namespace kx::flow
