#include "fake_workbooks.h"

#include <QFile>

namespace kx::testing {

std::optional<QString> FakeWorkbooks::write(const ports::ProtocolSheet& sheet,
                                            const QString& path) {
    if (!writeErrors.empty()) {
        const auto error = writeErrors.front();
        writeErrors.pop_front();
        if (error)
            return error;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("fake workbook") < 0)
        return QStringLiteral("cannot write ") + path;
    written.append({sheet, path});
    return std::nullopt;
}

ports::WorkbookRead FakeWorkbooks::read(const QString& path, int lastRow) {
    readPaths.append(path);
    if (!contents.contains(path))
        return {std::nullopt, QStringLiteral("not a workbook")};
    ports::WorkbookContent content = contents.value(path);
    std::erase_if(content.cells,
                  [lastRow](const auto& cell) { return cell.first.first > lastRow; });
    return {content, QString()};
}

ports::PrintOutcome FakePrinter::print(const ports::ProtocolSheet& sheet, const QString&,
                                       const QString& pdfFallback) {
    printed.append(sheet);
    if (hasPrinter)
        return {true, QString(), QString()};
    fallbacks.append(pdfFallback);
    return {false, pdfFallback, QString()};
}

} // namespace kx::testing
