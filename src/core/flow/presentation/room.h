#pragma once
// Showing a task and moving between tasks.
#include "core/flow/presentation/navigation.h"
#include "core/flow/presentation/presentation.h"
#include "core/flow/presentation/presentation_matching.h"
