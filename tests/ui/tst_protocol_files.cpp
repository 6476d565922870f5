// The protocol workbook as real files: written with libxlsxwriter and read by
// an independent reader (openpyxl), read back by the program's own .xlsx and
// .xls readers, damaged and oversized workbooks refused, and the printed page
// (to PDF) read back as text.
#include "core/results/protocol_readback.h"
#include "core/results/protocol_save.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/file_workbooks.h"
#include "print/qt_printer.h"
#include "python_script.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// Builds a protocol sheet with the given number of task rows. The texts carry &, <, >, guillemets,
// quotes and ё so that escaping is exercised. Closeness cycles through "1", "0,75", "0": row i
// takes closeness[(i − 1) % 3], so row 5 gets index 1, "0,75".
ports::ProtocolSheet sheetOf(int rows) {
    results::ProtocolInput in;
    in.FileName = QStringLiteral("/школа/алгебра.ktx");
    in.test_name = QStringLiteral("Алгебра & <геометрия>");
    in.person = QStringLiteral("Иванов И.И.");
    in.startedAt = QStringLiteral("2026-03-02 09:00:00");
    in.endedAt = QStringLiteral("2026-03-02 09:10:00");
    in.rightPercent = QStringLiteral("58,3");
    in.txt_2 = QStringLiteral("удовлетворительно");
    in.separator = {u',', u'.'};
    const QStringList closeness{"1", "0,75", "0"};
    for (int i = 1; i <= rows; ++i)
        in.rows.push_back({QString::number(i),
                           QStringLiteral("Задание %1: «кавычки» \"и\" ёж").arg(i),
                           QStringLiteral("Ответ %1; второй").arg(i), closeness[(i - 1) % 3],
                           QStringLiteral("3333")});
    return results::protocolSheet(in);
}

// Produces the JSON the Python checker compares against. There is one object per cell, holding its
// reference from cellReference, its text, its number or null, and its bold flag, plus lastTableRow
// from bordered.lastRow.
QByteArray expectedJson(const ports::ProtocolSheet& sheet) {
    QJsonArray cells;
    for (const ports::SheetCell& cell : sheet.cells) {
        QJsonObject o;
        o[QStringLiteral("ref")] = results::cellReference(cell.row, cell.column);
        o[QStringLiteral("text")] = cell.text;
        o[QStringLiteral("number")] = cell.number ? QJsonValue(*cell.number) : QJsonValue();
        o[QStringLiteral("bold")] = cell.bold;
        cells.append(o);
    }
    QJsonObject root;
    root[QStringLiteral("cells")] = cells;
    root[QStringLiteral("lastTableRow")] = sheet.bordered.lastRow;
    return QJsonDocument(root).toJson();
}

// Runs a program and returns its exit code; its output goes to `output`.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Saves the sheet as the program saves a protocol: <folder>/<name>.xlsx.
QString saveWorkbook(const ports::ProtocolSheet& sheet, const QTemporaryDir& folder,
                     const QString& name) {
    platform::FileWorkbooks workbooks;
    const auto saved = results::saveProtocol(
        workbooks, sheet, {folder.path() + u'/', name, QStringLiteral(".xlsx"), QString()});
    if (saved.failure)
        qWarning().noquote() << saved.failure->text;
    return saved.failure ? QString() : saved.path;
}

// The QFile closes, and so flushes the bytes, when it goes out of scope at the end of this
// function.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestProtocolFiles : public QObject {
    Q_OBJECT
private slots:
    // A skip in initTestCase skips every test in the class.
    void initTestCase() {
        if (testing::runPython(QStringLiteral("import openpyxl, xlwt")).missing())
            QSKIP("openpyxl or xlwt for /usr/bin/python3 is missing");
    }

    void workbookReadByAnIndependentReader() {
        QTemporaryDir folder;
        const ports::ProtocolSheet sheet = sheetOf(3);
        const QString path = saveWorkbook(sheet, folder, QStringLiteral("Иванов И.И."));
        QCOMPARE(path, folder.filePath(QStringLiteral("Иванов И.И.xlsx")));
        writeFile(folder.filePath(QStringLiteral("expected.json")), expectedJson(sheet));
        // The script gets the workbook path and the expected-JSON path. Its merged output is shown
        // when it fails.
        const auto check = testing::runPythonFile(
            QStringLiteral(KONTROLIX_SOURCE_DIR "/tests/ui/check_protocol_workbook.py"),
            {path, folder.filePath(QStringLiteral("expected.json"))});
        QVERIFY2(check.succeeded(), qPrintable(check.output));
    }

    void ownWorkbookReadBack() {
        QTemporaryDir folder;
        const QString path = saveWorkbook(sheetOf(5), folder, QStringLiteral("p"));
        QVERIFY(!path.isEmpty());
        platform::FileWorkbooks workbooks;
        const auto read =
            workbooks.read(path, results::lastReadBackSheetRow, results::readBackColumns);
        QVERIFY2(read.content, qPrintable(read.error));
        // Rows are counted from 1 and columns from 0. Task 1 is row 10, so row 11 is task 2.
        QCOMPARE(results::startOfPreviousTest(read.content->text(5, 0)),
                 std::optional(QDateTime(QDate(2026, 3, 2), QTime(9, 0))));
        QCOMPARE(read.content->text(11, 1), QStringLiteral("Задание 2: «кавычки» \"и\" ёж"));
        // The text "0,75" from the sheet is read back as the number 0.75.
        QCOMPARE(read.content->number(11, 3), std::optional<double>(0.75));
        QVERIFY(read.content->text(11, 2).isEmpty()); // the answers are not read back
        const std::vector<QString> expected{read.content->text(11, 1), read.content->text(12, 1),
                                            read.content->text(14, 1)};
        // With five rows, tasks 1 and 4 have closeness 1, so tasks 2, 3 and 5 (rows 11, 12 and 14)
        // are the imperfect ones.
        QCOMPARE(results::imperfectTasks(*read.content), expected);
        // Rows beyond the ones asked for are not kept.
        QVERIFY(workbooks.read(path, 10, results::readBackColumns).content->text(11, 1).isEmpty());
    }

    void olderXlsWorkbookReadBack() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Петров.xls"));
        const QString script = QStringLiteral(
            "import sys, xlwt\n"
            "book = xlwt.Workbook(encoding='utf-8'); s = book.add_sheet('Лист1')\n"
            "s.write(4, 0, 'Начало тестирования:         01.03.2026 10:15:00')\n"
            "for i, (task, d) in enumerate([('Столица Франции?', 1), ('Площадь круга?', 0.5),"
            " ('Корень из 2?', 0)]):\n"
            "    s.write(9 + i, 0, str(i + 1)); s.write(9 + i, 1, task); s.write(9 + i, 3, d)\n"
            "    s.write(9 + i, 2, 'ответ')\n"
            "book.save(sys.argv[1])\n");
        // xlwt counts rows from 0, so its row 4 is read back as row 5 and its task rows 9 to 11 as
        // rows 10 to 12.
        const auto writer = testing::runPython(script, {path});
        QVERIFY2(writer.succeeded(), qPrintable(writer.output));
        const auto read = platform::FileWorkbooks().read(path, results::lastReadBackSheetRow,
                                                         results::readBackColumns);
        QVERIFY2(read.content, qPrintable(read.error));
        QCOMPARE(results::startOfPreviousTest(read.content->text(5, 0)),
                 std::optional(QDateTime(QDate(2026, 3, 1), QTime(10, 15))));
        const std::vector<QString> expected{QStringLiteral("Площадь круга?"),
                                            QStringLiteral("Корень из 2?")};
        // Closeness 0.5 and 0 make two tasks imperfect; closeness 1 does not.
        QCOMPARE(results::imperfectTasks(*read.content), expected);
        QVERIFY(read.content->text(10, 2).isEmpty()); // the answers are not read back
    }

    // Each row gives a file name and a one-line Python script that writes that file from
    // sys.argv[1]. The deflated zip holds 40 MiB of '<', so reading it must stop early rather than
    // inflate it all.
    void damagedAndOversizedWorkbooksAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("script");
        QTest::newRow("not a zip") << "bad.xlsx"
                                   << "open(sys.argv[1], 'wb').write(b'PK\\x03\\x04 rubbish')";
        QTest::newRow("zip without a sheet")
            << "empty.xlsx"
            << "zipfile.ZipFile(sys.argv[1], 'w').writestr('x.txt', 'x')";
        QTest::newRow("zip bomb")
            << "bomb.xlsx"
            << "zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)"
               ".writestr('xl/worksheets/sheet1.xml', b'<' * (40 * 1024 * 1024))";
        QTest::newRow("not an xls") << "bad.xls"
                                    << "open(sys.argv[1], 'wb').write(b'\\xd0\\xcf' * 999)";
        // libfreexl writes past a buffer of its own on this file: its reader
        // program may fail, the program that asked must not.
        QTest::newRow("xls that overflows its reader")
            << "damaged.xls"
            << "open(sys.argv[1], 'wb').write(open('" KONTROLIX_SOURCE_DIR
               "/tests/data/workbooks/overflows_reader.xls', 'rb').read())";
    }
    void damagedAndOversizedWorkbooksAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, script);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        const auto writer =
            testing::runPython(QStringLiteral("import sys, zipfile\n") + script, {path});
        QVERIFY2(writer.succeeded(), qPrintable(writer.output));
        QElapsedTimer timer;
        timer.start();
        const auto read = platform::FileWorkbooks().read(path, results::lastReadBackSheetRow,
                                                         results::readBackColumns);
        QVERIFY(!read.content);
        QVERIFY(!read.error.isEmpty());
        // A refusal means no content, a non-empty error, and less than 5 s spent.
        QVERIFY(timer.elapsed() < 5000);
    }

    void printedPagesReadBackAsText() {
        if (run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) != 0)
            QSKIP("pdftotext is missing");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("Иванов И.И.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // 120 rows are printed, so the table spans more than one page.
        ui::printSheet(sheetOf(120), printer);
        QString text;
        QCOMPARE(run(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &text),
                 0);
        for (const QString& expected :
             {QStringLiteral("Протокол тестирования"),
              QStringLiteral("Тема: Алгебра & <геометрия>"), QStringLiteral("Задание 120"),
              QStringLiteral("Правильных ответов 58,3%"), QStringLiteral("/Иванов И.И./")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // PDF text keeps words, not the width of blanks between them.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Оценка\\s+удовлетворительно"))));
        // pdftotext ends each page with a form feed, so more than one '\f' means at least two
        // pages.
        QVERIFY(text.count(u'\f') > 1); // as many pages as the table needs
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        // QMarginsF holds left, top, right and bottom: 20 mm at the sides and 25 mm at the top and
        // bottom.
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 25, 20, 25));
    }
};

QTEST_MAIN(TestProtocolFiles)
#include "tst_protocol_files.moc"
