#pragma once
// A test started from a presentation slide: the message for a test without a
// slide block, and the slide table a presentation asks for with a slide
// number above 998.
#include "core/ports/dialogs.h"
#include "core/testfile/test_model.h"

#include <QByteArray>
#include <QString>

namespace kx::flow {

// Slide numbers above this one ask for the slide table instead of a test.
inline constexpr int lastSlideNumber = 998;

// "Параметры вызова из презентации PowerPoint не найдены", title "Загрузка теста".
ports::Message missingSlideBlockMessage();

// One line per slide record with a title: the slide number and the number
// handed back, each with at least three digits, then the title; CR LF ends
// each line; Windows-1251, not enciphered.
QByteArray slideTableText(const testfile::TestModel& model);

// Writes "kontrolix.kxp" and its copy "kontrolix.kx_" into the temporary
// folder (which ends with its separator). On failure the message asking for
// write access is shown and false returned.
bool exportSlideTable(const testfile::TestModel& model, const QString& tempFolder,
                      ports::Dialogs& dialogs);

} // namespace kx::flow
