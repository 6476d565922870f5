/*
 * Loads the workbook library the first time a workbook is made or read, and passes each call to
 * the Workbooks object returned by the library's entry function. The result of that single attempt
 * is kept for every later call.
 */
#include "platform/workbook_module.h"

#include "platform/module_path.h"
#include "platform/workbook/workbook_module_entry.h"

#include <QtDebug>

namespace kx::platform {

LazyWorkbooks::LazyWorkbooks()
    : LazyWorkbooks(modulePath(QStringLiteral("kontrolix-workbook.so"))) {}

LazyWorkbooks::LazyWorkbooks(QString path) : libraryPath(std::move(path)) {}

ports::Workbooks* LazyWorkbooks::workbooks() {
    if (tried)
        return loaded;
    // This is set before loading, so a failed load is never tried again and later calls give the
    // same failure.
    tried = true;
    const ModuleEntry module = loadModuleEntry(libraryPath, workbookModuleEntry);
    if (module.entry != nullptr)
        loaded = reinterpret_cast<WorkbookModuleEntry>(module.entry)();
    if (loaded == nullptr) {
        failure = module.failure;
        qWarning("Kontrolix: no workbooks (%s)", qUtf8Printable(failure));
    }
    return loaded;
}

ports::WorkbookBytes LazyWorkbooks::make(const ports::ProtocolSheet& sheet) {
    if (ports::Workbooks* real = workbooks())
        return real->make(sheet);
    return {std::nullopt, failure, true};
}

ports::WorkbookRead LazyWorkbooks::read(const QString& path, int lastRow,
                                        ports::WorkbookColumns columns) {
    if (ports::Workbooks* real = workbooks())
        return real->read(path, lastRow, columns);
    return {std::nullopt, failure, true};
}

} // namespace kx::platform
