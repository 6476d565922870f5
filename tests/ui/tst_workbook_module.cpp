// The program's workbooks come from a library it loads when the first one is
// made or read: before that nothing of it is in the process; loaded, it
// writes and reads workbooks as the workbook code does; missing, it is a
// workbook that cannot be made or read, told by the usual messages.
#include "core/results/protocol_save.h"
#include "platform/workbook_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// Whether a file of that name is mapped into this process.
bool mapped(const QByteArray& fileName) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + fileName + "\n");
}

ports::ProtocolSheet sheet() {
    ports::ProtocolSheet sheet;
    sheet.cells = {{5, 0, QStringLiteral("Начало тестирования: 02.03.2026 09:00:00"), {}, false},
                   {11, 1, QStringLiteral("Столица Франции?"), {}, false},
                   {11, 3, QString(), 0.75, false}};
    return sheet;
}

} // namespace

class WorkbookModuleTest : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstUse() {
        platform::LazyWorkbooks workbooks;
        QVERIFY(!mapped("kontrolix-workbook.so"));
        const ports::WorkbookBytes made = workbooks.make(sheet());
        QVERIFY2(made.bytes, qPrintable(made.error));
        QVERIFY(mapped("kontrolix-workbook.so"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Петров.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(*made.bytes) == made.bytes->size());
        file.close();
        // A second port shares the loaded library.
        const ports::WorkbookRead read =
            platform::LazyWorkbooks().read(path, 20, ports::allWorkbookColumns);
        QVERIFY2(read.content, qPrintable(read.error));
        QCOMPARE(read.content->text(5, 0), sheet().cells[0].text);
        QCOMPARE(read.content->text(11, 1), QStringLiteral("Столица Франции?"));
        QCOMPARE(read.content->number(11, 3), std::optional<double>(0.75));
    }

    void missingLibraryIsToldWhereAWorkbookWasNeeded() {
        QTemporaryDir dir;
        const QString library = dir.filePath(QStringLiteral("kontrolix-workbook.so"));
        platform::LazyWorkbooks workbooks(library);
        const ports::WorkbookBytes made = workbooks.make(sheet());
        QVERIFY(!made.bytes);
        QVERIFY(made.libraryMissing);
        // The loader's own words, passed up as they are.
        QVERIFY2(made.error.contains(library), qPrintable(made.error));
        QVERIFY2(!made.error.contains(QStringLiteral("библиотека")), qPrintable(made.error));
        const ports::WorkbookRead read =
            workbooks.read(dir.filePath(QStringLiteral("p.xlsx")), 20, ports::allWorkbookColumns);
        QVERIFY(!read.content);
        QVERIFY(read.libraryMissing);
        QCOMPARE(read.error, made.error);

        // The protocol's own message, with the cause; nothing is saved.
        const results::ProtocolSaved saved = results::saveProtocol(
            workbooks, sheet(),
            {dir.path() + u'/', QStringLiteral("Петров"), QStringLiteral(".xlsx"), QString()});
        QVERIFY(saved.path.isEmpty());
        QVERIFY(saved.failure);
        QVERIFY2(saved.failure->text.startsWith(
                     QStringLiteral("Протокол тестирования не удалось сохранить в файле ")),
                 qPrintable(saved.failure->text));
        QVERIFY2(
            saved.failure->text.contains(
                QStringLiteral(":\nне загружается библиотека рабочих книг (%1)\n").arg(made.error)),
            qPrintable(saved.failure->text));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Петров.xlsx"))));
    }
};

QTEST_GUILESS_MAIN(WorkbookModuleTest)
#include "tst_workbook_module.moc"
