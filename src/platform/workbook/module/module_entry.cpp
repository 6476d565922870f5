// The workbook library's entry point: the program finds it by name once loaded.
#include "platform/workbook/file_workbooks.h"
#include "platform/workbook/workbook_module_entry.h"

extern "C" Q_DECL_EXPORT kx::ports::Workbooks* kontrolixWorkbooks() {
    static kx::platform::FileWorkbooks workbooks;
    return &workbooks;
}
