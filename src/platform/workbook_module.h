#pragma once
// The workbook port of the program. Its real implementation lives in a
// library of its own (kontrolix-workbook.so, src/platform/workbook) that is
// loaded when the first workbook is made or read: libxlsxwriter, libzip and
// pugixml would otherwise be loaded at every start, and most tests keep no
// protocol.
#include "core/ports/workbooks.h"

#include <QString>

namespace kx::platform {

class LazyWorkbooks final : public ports::Workbooks {
public:
    // The library beside the program (or in the build tree).
    LazyWorkbooks();
    // The library at libraryPath.
    explicit LazyWorkbooks(QString libraryPath);

    // Without the library no workbook is made or read: the result says the
    // library is missing, with the loader's error; the core words the message.
    ports::WorkbookBytes make(const ports::ProtocolSheet& sheet) override;
    ports::WorkbookRead read(const QString& path, int lastRow,
                             ports::WorkbookColumns columns) override;

private:
    // The library's workbooks, loaded on the first call; null when it cannot
    // be loaded (failure then holds the loader's error, and the next call
    // tries no more).
    ports::Workbooks* workbooks();

    QString libraryPath;
    bool tried = false;
    ports::Workbooks* loaded = nullptr;
    QString failure;
};

} // namespace kx::platform
