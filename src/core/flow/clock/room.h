#pragma once
// The test's clock: starting, ticking and ending a run.
#include "core/flow/clock/test_clock.h"
