#pragma once
// The running program's session: every event of the main window comes in here.
#include "core/flow/session/test_session.h"
#include "core/flow/session/window_shell.h"
