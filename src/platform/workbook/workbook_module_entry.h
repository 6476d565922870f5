#pragma once
// The workbook library's one entry point. The program loads the library
// (kontrolix-workbook.so, with libxlsxwriter, libzip and pugixml behind it)
// when it first makes or reads a workbook; see platform/workbook_module.h.
#include "core/ports/workbooks.h"

namespace kx::platform {

inline constexpr const char* workbookModuleEntry = "kontrolixWorkbooks";
// Returns the library's one instance, which lives until the program ends.
using WorkbookModuleEntry = ports::Workbooks* (*)();

} // namespace kx::platform
