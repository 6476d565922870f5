#pragma once
// Answering a task: the answer controls, scoring and booking the answer, the feedback.
#include "core/flow/answering/answer_input.h"
#include "core/flow/answering/answer_scoring.h"
#include "core/flow/answering/feedback.h"
#include "core/flow/answering/image2.h"
#include "core/flow/answering/input_actions.h"
#include "core/flow/answering/scoring_booking.h"
#include "core/flow/answering/scoring_record.h"
