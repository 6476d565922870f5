#pragma once
// Why a workbook could not be made or read, in the program's words, for the
// messages of the protocol and of the re-test. The workbook code gives its
// own reason; when that code itself could not be loaded, the port gives only
// the loader's error, and the words around it are made here.
#include "core/ports/workbooks.h"

#include <QString>

namespace kx::results {

// The port's error as it is, or for a library that was not loaded
// "не загружается библиотека рабочих книг (<the loader's error>)".
[[nodiscard]] QString workbookFailureReason(const ports::WorkbookBytes& made);
[[nodiscard]] QString workbookFailureReason(const ports::WorkbookRead& read);

} // namespace kx::results
