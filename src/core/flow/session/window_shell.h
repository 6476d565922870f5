#pragma once
// The main window as a whole during a test: the status-bar panels that react
// to a click (keyboard layout, help), the Report button, and closing the window.
#include "core/flow/record/room.h"

namespace kx::flow {

// StatusBar1_PanelClick: panel 4 switches the keyboard layout, panel 5 opens help.
void statusPanelClick(SessionContext& session, int panel);

// Command2 while it reads "&Report": the last result.
void showLastResult(SessionContext& session);

// Command3_Click: the About window, modal.
void showAbout(SessionContext& session);

// Form_QueryUnload: whether the window may close now.
bool queryUnload(SessionContext& session);
// Form_Unload: the window closes.
void unload(SessionContext& session);
// The system ends the program (logout, shutdown, kill): the closing steps run
// as after a confirmed close, without the question.
void closeWithoutQuestion(SessionContext& session);

// The help topic of a task type letter, 0 for none (matching).
int helpTopicOf(const QString& typeLetter);

} // namespace kx::flow
