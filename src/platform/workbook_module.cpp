#include "platform/workbook_module.h"

#include "platform/module_path.h"
#include "platform/workbook/workbook_module_entry.h"

#include <QLibrary>
#include <QtDebug>

namespace kx::platform {

LazyWorkbooks::LazyWorkbooks()
    : LazyWorkbooks(modulePath(QStringLiteral("kontrolix-workbook.so"))) {}

LazyWorkbooks::LazyWorkbooks(QString path) : libraryPath(std::move(path)) {}

// The library stays loaded: QLibrary unloads only when asked to.
LazyWorkbooks::~LazyWorkbooks() = default;

ports::Workbooks* LazyWorkbooks::workbooks() {
    if (loaded != nullptr || library)
        return loaded;
    library = std::make_unique<QLibrary>(libraryPath);
    const auto entry = reinterpret_cast<WorkbookModuleEntry>(library->resolve(workbookModuleEntry));
    if (entry != nullptr)
        loaded = entry();
    if (loaded == nullptr) {
        failure = library->errorString();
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
