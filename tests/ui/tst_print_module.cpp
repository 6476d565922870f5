// Printing comes from a library the program loads when the first sheet is
// printed: before that it is not in the process; loaded, the sheet goes to a
// printer or, with none, to the PDF file.
#include "ui/print_module.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

bool mapped(const QByteArray& fileName) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + fileName + "\n");
}

} // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstPrint() {
        ui::LazyPrinter printer;
        QVERIFY(!mapped("kontrolix-print.so"));
        ports::ProtocolSheet sheet;
        sheet.cells = {{0, 0, QStringLiteral("Протокол тестирования"), {}, true}};
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Петров.pdf"));
        const ports::PrintOutcome outcome = printer.print(sheet, QStringLiteral("Петров"), pdf);
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QVERIFY(outcome.printed || (outcome.pdfPath == pdf && QFileInfo(pdf).size() > 0));
        QVERIFY(mapped("kontrolix-print.so"));
    }
};

QTEST_MAIN(PrintModuleTest)
#include "tst_print_module.moc"
