#pragma once
// The actions behind the answer controls of a running test.
#include "core/flow/record/room.h"

namespace kx::flow {

void optionClicked(SessionContext& session, int index);       // Opt(i) click
void optionDoubleClicked(SessionContext& session, int index); // Opt(i) double click
void checkBoxClicked(SessionContext& session, int index);     // Ch(i) click (tick toggled)
void optionPictureClicked(SessionContext& session, int index);
void optionPictureDoubleClicked(SessionContext& session, int index);
void textBoxMouseDown(SessionContext& session);
// The box's own part of a key press; the window's key handling follows.
void textBoxKeyPressed(SessionContext& session, int keyCode);
void textBoxEdited(SessionContext& session, const QString& text);
// A mouse button pressed on Picture1, in twips relative to the picture.
void pictureMouseDown(SessionContext& session, double xTwips, double yTwips);
// Space on Picture1's cross-hair, in twips relative to the picture: on a
// points task it takes back the point set there, or else sets one; on a
// click task it answers as a click would.
void pictureSpacePressed(SessionContext& session, double xTwips, double yTwips);
void cancelClicked(SessionContext& session); // Command2 while it reads "Отмена"
// Timer2, every 70 ms: the count-up of the mark on Label2.
void countUpTick(SessionContext& session);

} // namespace kx::flow
