#pragma once
// The answer on screen as a plain value: read from the task display once,
// then scored without the window.
#include "core/flow/record/room.h"
#include "core/scoring/answer.h"
#include "core/tasks/task_type.h"

#include <optional>

namespace kx::flow {

// The answer on screen for a task of the given type; nothing for picture
// click (scored at its click) and matching (scored by its own window).
std::optional<scoring::Answer> readAnswer(const SessionContext& session, tasks::TaskType type);

// Picture-click coordinates are kept as single-precision texts; the region
// test takes them rounded to whole pixels.
scoring::PictureClickAnswer clickAnswer(const QString& X, const QString& Y,
                                        text::DecimalSeparator separator);

} // namespace kx::flow
