#pragma once
// Opening a test file and getting the run ready.
#include "core/flow/opening/opening.h"
