#pragma once
// Workbooks and a printer that record what they were given. A made workbook
// is a few bytes, saved by the caller as the real one is; a refused save is
// made with the write faults (write_faults.h), on the real files.
#include "core/ports/printer.h"
#include "core/ports/workbooks.h"

#include <QHash>
#include <QList>

namespace kx::testing {

class FakeWorkbooks final : public ports::Workbooks {
public:
    QList<ports::ProtocolSheet> made;
    // What read() finds at a path; a path not listed cannot be read.
    QHash<QString, ports::WorkbookContent> contents;
    QList<QString> readPaths;
    // Set: the workbook code is missing, the loader having said this.
    QString missingLibrary;

    ports::WorkbookBytes make(const ports::ProtocolSheet& sheet) override;
    ports::WorkbookRead read(const QString& path, int lastRow,
                             ports::WorkbookColumns columns) override;
};

class FakePrinter final : public ports::Printer {
public:
    QList<ports::ProtocolSheet> printed;
    QList<QString> fallbacks;
    bool hasPrinter = false;
    ports::PrintOutcome print(const ports::ProtocolSheet& sheet, const QString& title,
                              const QString& pdfFallback) override;
};

} // namespace kx::testing
