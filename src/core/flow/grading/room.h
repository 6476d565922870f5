#pragma once
// The end of a run: the mark, the refinement tasks, the repeat pass and the result files.
#include "core/flow/grading/grading.h"
#include "core/flow/grading/grading_slide.h"
#include "core/flow/grading/protocol_writer.h"
#include "core/flow/grading/recovery.h"
#include "core/flow/grading/repeat_pass.h"
#include "core/flow/grading/session_files.h"
