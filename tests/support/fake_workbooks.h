#pragma once
// Workbooks and a printer that record what they were given. A written
// workbook is a small file at the path asked for, so renames and removals of
// the caller really happen; a scripted error makes the next write fail.
#include "core/ports/printer.h"
#include "core/ports/workbooks.h"

#include <QHash>
#include <QList>
#include <deque>

namespace kx::testing {

class FakeWorkbooks final : public ports::Workbooks {
public:
    struct Written {
        ports::ProtocolSheet sheet;
        QString path;
    };
    QList<Written> written;
    std::deque<std::optional<QString>> writeErrors; // default: the write works
    // What read() finds at a path; a path not listed cannot be read.
    QHash<QString, ports::WorkbookContent> contents;
    QList<QString> readPaths;

    std::optional<QString> write(const ports::ProtocolSheet& sheet, const QString& path) override;
    ports::WorkbookRead read(const QString& path, int lastRow) override;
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
