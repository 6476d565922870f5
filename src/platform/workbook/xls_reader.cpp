/*
 * Reads an .xls workbook by running a separate reader program under runBounded's limits and
 * parsing what it prints; a file over maxXlsFileBytes or a reader that is not executable is
 * refused before anything runs.
 */
#include "platform/workbook/workbook_readers.h"

#include "platform/workbook/bounded_process.h"
#include "platform/workbook/xls_reader_output.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace kx::platform {
namespace {

// The reader program lies beside the program that uses it (the program, the
// teacher's tool, the tests).
QString readerProgram() {
    // Without a QCoreApplication the program's own folder is found through /proc/self/exe.
    const QString folder = QCoreApplication::instance() != nullptr
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + QStringLiteral("/kontrolix-xls-reader");
}

} // namespace

ports::WorkbookRead readXls(const QString& path, int lastRow) {
    if (QFileInfo(path).size() > maxXlsFileBytes)
        return {std::nullopt, QStringLiteral("the workbook is too large")};
    const QString program = readerProgram();
    if (!QFileInfo(program).isExecutable())
        return {std::nullopt,
                QStringLiteral("the reader of older workbooks (%1) is missing").arg(program)};
    const ProcessRun run = runBounded(
        program, {path, QString::number(std::max(lastRow, 0)), QString::number(maxWorkbookColumns)},
        ProcessLimits{});
    if (!run.ended)
        return {std::nullopt,
                QStringLiteral("the workbook could not be read (its reader %1)").arg(run.failure)};
    return parseXlsReaderOutput(run.output, lastRow);
}

} // namespace kx::platform
