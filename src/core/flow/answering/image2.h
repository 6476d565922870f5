#pragma once
// Image2: a picture of the program's folder shown over the main window just
// above the button row (the locked window's notices and refusal).
#include "core/flow/record/room.h"

namespace kx::flow {

// Shows the program's picture `name` in Image2 at its own size, its top 250
// twips above Command2's top. Returns false, leaving Image2 as it was, when
// the file is missing.
bool showImage2(SessionContext& session, const QString& name);

} // namespace kx::flow
