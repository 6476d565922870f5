#pragma once
// Forming the list of tasks of a run.
#include "core/flow/task_list/task_list.h"
