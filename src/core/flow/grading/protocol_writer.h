#pragma once
// The protocol writer at the end of a test that keeps a protocol: the sheet
// of every answered task, printed when the test asks for it, and saved beside
// the test under the person's name.
#include "core/flow/record/room.h"
#include "core/results/protocol_sheet.h"

namespace kx::flow {

// The sheet from Protok_tab rows 0 .. P_num - 1, the result and the mark.
[[nodiscard]] ports::ProtocolSheet protocolSheetOf(const SessionContext& session);

// Writes (and prints) the workbook. A failure is told in a message and the
// workbook is kept in the working folder; the end of the test goes on.
void writeProtocol(SessionContext& session);

} // namespace kx::flow
