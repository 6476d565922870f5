#pragma once
// The session record: the test, the run state, the ports and the window's view-model.
#include "core/flow/record/journal.h"
#include "core/flow/record/save_reports.h"
#include "core/flow/record/session_context.h"
