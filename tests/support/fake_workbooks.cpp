/*
 * Fake workbook and printer ports that record each sheet and path they are given, and answer from
 * fields set by the test.
 */
#include "fake_workbooks.h"

namespace kx::testing {

ports::WorkbookBytes FakeWorkbooks::make(const ports::ProtocolSheet& sheet) {
    // When missingLibrary is set, make gives no bytes, the loader's text, and a true third field,
    // and the sheet is not added to made.
    if (!missingLibrary.isEmpty())
        return {std::nullopt, missingLibrary, true};
    made.append(sheet);
    return {QByteArray("fake workbook"), QString()};
}

ports::WorkbookRead FakeWorkbooks::read(const QString& path, int lastRow,
                                        ports::WorkbookColumns columns) {
    readPaths.append(path);
    if (!missingLibrary.isEmpty())
        return {std::nullopt, missingLibrary, true};
    // A path missing from contents reads as a failure with an error text.
    if (!contents.contains(path))
        return {std::nullopt, QStringLiteral("not a workbook")};
    ports::WorkbookContent content = contents.value(path);
    // Cells are filtered on a copy of the content, the way a real read is limited: rows past
    // lastRow and columns outside the mask are dropped.
    std::erase_if(content.cells, [lastRow, columns](const auto& cell) {
        return cell.first.first > lastRow ||
               (columns & ports::workbookColumn(cell.first.second)) == 0;
    });
    return {content, QString()};
}

ports::PrintOutcome FakePrinter::print(const ports::ProtocolSheet& sheet, const QString&,
                                       const QString& pdfFallback) {
    printed.append(sheet);
    // With a printer, printing succeeds. Without one, the PDF path is recorded in fallbacks and
    // returned.
    if (hasPrinter)
        return {true, QString(), QString()};
    fallbacks.append(pdfFallback);
    return {false, pdfFallback, QString()};
}

} // namespace kx::testing
