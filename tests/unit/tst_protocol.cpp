// The protocol workbook: the sheet's cells and formats, the file name made
// from the person's name, saving beside the test with its fallback, the
// read-back for a re-test, and whole protocol tests through the session.
#include "core/flow/answering/scoring_booking.h"
#include "core/flow/clock/clock_start.h"
#include "core/flow/grading/protocol_writer.h"
#include "core/flow/session/test_session.h"
#include "core/results/protocol_file_name.h"
#include "core/results/protocol_readback.h"
#include "core/results/protocol_save.h"
#include "core/shell/startup.h"
#include "session_fixture.h"
#include "test_file_builder.h"
#include "write_faults.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace kx;
using namespace kx::testing;
using ports::SheetCell;

namespace {

// Decimal comma handed to the sheet builder and the session state, so texts such as "0,75" and
// "58,3" read as 0.75 and 58.3.
const text::DecimalSeparator comma{u',', u'.'};

// Three task rows whose last two fields hold closeness and percent as text; the percent is in
// hundredths, so "3333" must show as 33.33 and "2500" as 25.0 on the sheet.
results::ProtocolInput threeTasks(bool ukrainian) {
    results::ProtocolInput in;
    in.ukrainian = ukrainian;
    in.FileName = QStringLiteral("/школа/алгебра.ktx");
    in.test_name = QStringLiteral("Алгебра");
    in.person = QStringLiteral("Иванов И.И.");
    in.startedAt = QStringLiteral("2026-03-02 09:00:00");
    in.endedAt = QStringLiteral("2026-03-02 09:10:00");
    in.rightPercent = QStringLiteral("58,3");
    in.txt_2 = QStringLiteral("удовлетворительно");
    in.rows = {{"1", "2+2?", "4", "1", "3333"},
               {"2", "3+3?", "5; 6", "0,75", "2500"},
               {"3", "Столица?", "", "0", "0"}};
    in.separator = comma;
    return in;
}

QString textAt(const ports::ProtocolSheet& sheet, int row, int column) {
    const SheetCell* cell = sheet.cellAt(row, column);
    return cell ? cell->text : QStringLiteral("<none>");
}

// Any earlier file is truncated, so the file ends up holding just the given bytes; "old" lets
// later checks tell a kept file from a written one.
void writeFile(const QString& path, const QByteArray& bytes = "old") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds read-back content with the same row and column numbering as the sheet: the start line
// goes to row 5, column 0, and each task gets its name in column 1 and its closeness in column 3,
// as text and as a number, from the first task row down.
ports::WorkbookContent previousProtocol(const QString& a5,
                                        const QList<QPair<QString, double>>& rows) {
    ports::WorkbookContent content;
    content.set({5, 0}, {a5, std::nullopt});
    int row = ports::firstTaskSheetRow;
    for (const auto& [task, closeness] : rows) {
        content.set({row, 1}, {task, std::nullopt});
        content.set({row, 3}, {QString::number(closeness), closeness});
        ++row;
    }
    return content;
}

// Hidden files are listed too, so a stray hidden leftover of a save makes a folder comparison
// fail.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A protocol test named on the command line of a program over the fakes;
// the person gives the name "Петров И." when asked.
class ProtocolRun {
public:
    // The builder is taken by value because conditions, tasks and a comment are added to it here
    // before the test file is written.
    explicit ProtocolRun(TestFileBuilder builder) {
        for (int k = 1; k <= 12; ++k)
            builder.condition(k, QStringLiteral("-1")); // one range, no groups
        // Choosing "да" scores 1 and "нет" scores 0, so each right answer is one point of three.
        for (int i = 1; i <= 3; ++i)
            builder.singleChoice(QStringLiteral("Задание %1").arg(i), {{"да", "1"}, {"нет", "0"}});
        // The comment names both the protocol and its printing, and the runs below expect a
        // workbook and a printed page.
        const QString path = f.loadTest(
            builder.comment(QStringLiteral("Протокол тестирования и печать протокола")).raw());
        shell::StartupInputs inputs;
        inputs.screen = f.session.env.screen;
        inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
        inputs.layoutCode = f.keyboard.code;
        inputs.programFolder = f.session.env.programFolder;
        // The test file path is the whole command line, so the program opens it at load as if
        // started with it.
        inputs.commandLine = path;
        session.emplace(f.ports(), f.session.env, shell::Form_Load(inputs));
        // The name answer is queued before start(), which is where the person is asked for it.
        f.dialogs.inputAnswers = {QStringLiteral("Петров И.")};
        // The information and result messages of the whole run are not the
        // point here; a test that looks for one finds it in f.dialogs.shown.
        f.dialogs.allowMessages();
        // The first tick follows start() so the first task is on screen before answer() looks for
        // its options.
        session->start();
        tick();
    }
    // The clock moves before the session's tick, so each tick sees one more unit of time passed.
    void tick() {
        f.clock.advance(1);
        session->tick();
    }
    // Answers the task on screen right or wrong and lets the clock move on.
    void answer(bool right) {
        // Takes the first visible option whose caption ends with the wanted word; if none matches,
        // nothing is clicked and only OK is pressed.
        const auto& v = session->view();
        for (int i = 0; i < view::optionCount; ++i) {
            if (v.Opt[i].visible && v.Opt[i].caption.endsWith(right ? u"да" : u"нет")) {
                session->optionClicked(i);
                break;
            }
        }
        session->okClicked();
        tick();
    }
    // A run counts as going on while the test data stays open; it closes once the test and its
    // protocol are done.
    bool running() { return session->context().state.data_open; }

    SessionFixture f;
    // Optional so the session can be built after the fixture and the startup inputs are ready.
    std::optional<flow::TestSession> session;
};

} // namespace

// Each slot is a Qt test; slots ending in _data feed rows to the slot of the same name without it.
class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    // Sheet rows are counted from 1 and columns from 0: the header lines take rows 1 to 6, the
    // table header row 9 and the tasks rows 10 to 12.
    void sheetOfThreeTasks() {
        // Texts are compared with their exact spacing, so changing the padding after the colons of
        // the start and end lines breaks this test.
        const ports::ProtocolSheet sheet = results::protocolSheet(threeTasks(false));
        QCOMPARE(textAt(sheet, 1, 0), QStringLiteral("Протокол тестирования"));
        QCOMPARE(textAt(sheet, 2, 0), QStringLiteral("Тест: /школа/алгебра.ktx"));
        QCOMPARE(textAt(sheet, 3, 0), QStringLiteral("Тема: Алгебра"));
        QCOMPARE(textAt(sheet, 4, 0), QStringLiteral("Тестируемый: Иванов И.И."));
        QCOMPARE(textAt(sheet, 5, 0),
                 QStringLiteral("Начало тестирования:         2026-03-02 09:00:00"));
        QCOMPARE(textAt(sheet, 6, 0),
                 QStringLiteral("Окончание тестирования:  2026-03-02 09:10:00"));
        const QStringList headings{"№", "Вопрос", "Ответ(ы)",
                                   "Степень близости к правильному ответу",
                                   "Результат в % от безошибочного выполнения теста"};
        // Each of the five headings must be bold, while task cells such as row 10, column 1 must
        // not.
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(textAt(sheet, 9, c), headings[c]);
            QVERIFY(sheet.cellAt(9, c)->bold);
        }
        // The second task lands on row 11: the first task row is 10 and each task takes one row.
        QCOMPARE(textAt(sheet, 11, 0), QStringLiteral("2"));
        QCOMPARE(textAt(sheet, 11, 1), QStringLiteral("3+3?"));
        QCOMPARE(textAt(sheet, 11, 2), QStringLiteral("5; 6"));
        // "0,75" becomes 0.75 with the decimal comma; "2500" becomes 25.0 because the percent text
        // is in hundredths.
        QCOMPARE(sheet.cellAt(11, 3)->number, std::optional<double>(0.75));
        QCOMPARE(sheet.cellAt(11, 4)->number, std::optional<double>(25.0));
        // "3333" of the first task gives 33.33, the same division by 100.
        QCOMPARE(sheet.cellAt(10, 4)->number, std::optional<double>(33.33));
        QVERIFY(!sheet.cellAt(10, 1)->bold);
        QCOMPARE(textAt(sheet, 12, 1), QStringLiteral("Столица?"));
        // Wrapping and borders cover the header row and all task rows, here 9 to 12 across columns
        // 0 to 4.
        QCOMPARE(sheet.wrapped, (ports::SheetRange{9, 0, 12, 4}));
        QCOMPARE(sheet.bordered, (ports::SheetRange{9, 0, 12, 4}));
        // The result line lies two rows below the last task (12 + 2 = 14), the mark at 15 and the
        // signature at 17; rows 13 and 16 stay empty.
        QCOMPARE(textAt(sheet, 14, 0), QStringLiteral("Правильных ответов 58,3%"));
        QCOMPARE(textAt(sheet, 15, 0), QStringLiteral("Оценка  удовлетворительно"));
        QCOMPARE(textAt(sheet, 17, 0),
                 QStringLiteral("Тестируемый: _________________________________ /Иванов И.И./"));
        for (int row : {1, 6, 14, 15, 17})
            QVERIFY(sheet.cellAt(row, 0)->bold);
        QVERIFY(sheet.cellAt(13, 0) == nullptr && sheet.cellAt(16, 0) == nullptr);
        // Column widths and page fitting are fixed values; the sheet is fitted one page wide.
        QCOMPARE(sheet.columnWidths, (std::array<double, 5>{5, 45, 30, 14, 16}));
        QCOMPARE(sheet.page.fitToPagesWide, 1);
        QCOMPARE(sheet.page.fitToPagesTall, 111);
    }

    // Three tasks answered right, wrong and right give 2 of 3 points, shown as 66,7% with the
    // decimal comma.
    void wholeProtocolTest() {
        ProtocolRun run{TestFileBuilder()};
        run.answer(true);
        run.answer(false);
        run.answer(true);
        // Up to five more ticks let the end of the test, the saving and the printing finish.
        for (int i = 0; i < 5 && run.running(); ++i)
            run.tick();
        QVERIFY(!run.running());
        QCOMPARE(run.f.workbooks.made.size(), 1);
        const ports::ProtocolSheet& sheet = run.f.workbooks.made[0];
        QCOMPARE(textAt(sheet, 4, 0), QStringLiteral("Тестируемый: Петров И."));
        QCOMPARE(textAt(sheet, 10, 0), QStringLiteral("1"));
        QCOMPARE(textAt(sheet, 12, 0), QStringLiteral("3"));
        QCOMPARE(sheet.bordered.lastRow, 12);
        QCOMPARE(textAt(sheet, 14, 0), QStringLiteral("Правильных ответов 66,7%"));
        QVERIFY(textAt(sheet, 15, 0).startsWith(QStringLiteral("Оценка  ")));
        QCOMPARE(textAt(sheet, 17, 0).right(11), QStringLiteral("/Петров И./"));
        // The workbook takes the person's name as its file name and lies in the test's folder.
        QVERIFY(QFile::exists(run.f.testDir.filePath(QStringLiteral("Петров И.xlsx"))));
        // No printer here: the page went to a PDF beside the workbook.
        QCOMPARE(run.f.printer.printed.size(), 1);
        const QString pdf = run.f.testDir.filePath(QStringLiteral("Петров И.pdf"));
        // The one fallback is a PDF beside the workbook, and its path is shown in the second
        // status panel.
        QCOMPARE(run.f.printer.fallbacks, QList<QString>{pdf});
        QVERIFY(run.session->view().panel(2).text.contains(pdf));
        QCOMPARE(run.session->view().panel(1).text, QStringLiteral("Готово"));
        QVERIFY(!run.session->view().busy);
    }

    // With a time limit of 30 and a clock that moves one unit per tick, 100 ticks are more than
    // enough for time to run out after the first answer.
    void timeOutKeepsOnlyTheAnsweredTasks() {
        ProtocolRun run{TestFileBuilder().time(QStringLiteral("30"))};
        run.answer(true);
        for (int i = 0; i < 100 && run.running(); ++i)
            run.tick();
        QVERIFY(!run.running());
        QCOMPARE(run.f.workbooks.made.size(), 1);
        const ports::ProtocolSheet& sheet = run.f.workbooks.made[0];
        // Only the one answered task is on the sheet, so the table spans rows 9 to 10 and the
        // result line moves up to 10 + 2 = 12.
        QCOMPARE(sheet.bordered, (ports::SheetRange{9, 0, 10, 4}));
        // The percent is taken over the whole test: 1 point of 3 gives 33,3%, not 100% of the
        // answered task.
        QCOMPARE(textAt(sheet, 12, 0), QStringLiteral("Правильных ответов 33,3%"));
    }

    // A non-empty folder with the workbook's name cannot be replaced by a file, so the save to the
    // test folder fails.
    void aRefusedSaveIsToldAndTheEndGoesOn() {
        ProtocolRun run{TestFileBuilder()};
        // A folder in the way of the workbook: it cannot be replaced.
        QVERIFY(QDir().mkpath(run.f.testDir.filePath(QStringLiteral("Петров И.xlsx/kept"))));
        for (int i = 0; i < 3; ++i)
            run.answer(true);
        for (int i = 0; i < 5 && run.running(); ++i)
            run.tick();
        // The failure is found among all shown messages by its title, since the run shows others
        // too.
        const auto failure = std::find_if(
            run.f.dialogs.shown.begin(), run.f.dialogs.shown.end(),
            [](const ports::Message& m) { return m.title == QStringLiteral("Запись протокола"); });
        QVERIFY(failure != run.f.dialogs.shown.end());
        QVERIFY(failure->text.contains(QStringLiteral("не удалось заменить прежний файл новым")));
        // After the failure the workbook is written to the working folder under the same name.
        QVERIFY(QFile::exists(run.f.session.env.tempFolder + QStringLiteral("Петров И.xlsx")));
        QCOMPARE(run.session->view().panel(1).text, QStringLiteral("Готово"));
        QVERIFY(run.session->view().Label2.visible); // the mark still counts up
    }

    // The same three-task input with ukrainian set; only the fixed texts change language.
    void ukrainianTexts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("a1") << 1 << 0 << "Протокол тестування";
        QTest::newRow("a4") << 4 << 0 << "Особа,що тестується: Иванов И.И.";
        QTest::newRow("a5") << 5 << 0 << "Початок тестування:         2026-03-02 09:00:00";
        QTest::newRow("a6") << 6 << 0 << "Закінчення тестування:  2026-03-02 09:10:00";
        // The table headings are compared with their lower-case first letters and, in column 3,
        // the double space.
        QTest::newRow("b9") << 9 << 1 << "питання";
        QTest::newRow("c9") << 9 << 2 << "відповідь";
        QTest::newRow("d9") << 9 << 3 << "ступінь близькості до правильної  відповіді";
        QTest::newRow("e9") << 9 << 4 << "Результат у % від безпомилкового виконання тесту";
        QTest::newRow("result") << 14 << 0 << "Правильні відповіді 58,3%";
        // The mark text comes from the input as it is, so it stays in Russian on a Ukrainian
        // sheet.
        QTest::newRow("mark") << 15 << 0 << "Оцінка  удовлетворительно";
        QTest::newRow("signature")
            << 17 << 0 << "Особа,що тестується: _________________________________ /Иванов И.И./";
    }
    // Each data row gives a cell and its expected text on a freshly built sheet.
    void ukrainianTexts() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(textAt(results::protocolSheet(threeTasks(true)), row, column), text);
    }

    // A task scored 3 of its 4 points in a test of 20 points.
    void threeOfFourInTwentyPoints() {
        // A single-choice task whose right option is worth 4 points, in a test whose total is set
        // to 20 below.
        SessionFixture f;
        f.loadTest(TestFileBuilder()
                       .comment(QStringLiteral("Протокол тестирования"))
                       .singleChoice(QStringLiteral("2+2?"), {{"4", "4"}, {"5", "0"}})
                       .raw());
        auto& state = f.session.state;
        state.separator = comma;
        // P_num is 1 while the task's columns are written and 2 when the sheet is built; with
        // that, the sheet holds one task row, row 10.
        state.P_num = 1;
        state.Protok_tab[0][0] = QStringLiteral("Петров");
        state.Sum_bal = 20;
        state.Sum_otv = 3;
        state.Max_otv = 4;
        flow::writeProtocolColumns(f.session, 1);
        state.P_num = 2;
        const ports::ProtocolSheet sheet = flow::protocolSheetOf(f.session);
        // The closeness is Sum_otv over Max_otv, 3 / 4 = 0.75.
        QCOMPARE(sheet.cellAt(10, 3)->number, std::optional<double>(0.75));
        // The percent is Sum_otv over Sum_bal, 3 / 20 = 15%, and not the closeness of the task.
        QCOMPARE(sheet.cellAt(10, 4)->number, std::optional<double>(15.0));
        QCOMPARE(textAt(sheet, 10, 1), QStringLiteral("2+2?"));
        QCOMPARE(sheet.bordered.lastRow, 10);
        QCOMPARE(textAt(sheet, 12, 0).left(19), QStringLiteral("Правильных ответов "));
    }

    // Each row maps a person's name to the file name made from it, with no extension.
    void fileNames_data() {
        QTest::addColumn<QString>("Protok");
        QTest::addColumn<QString>("name");
        // Trailing full stops are dropped, but stops inside the name stay.
        QTest::newRow("trailing full stops") << "Иванов И.И."
                                             << "Иванов И.И";
        QTest::newRow("only the trailing ones") << "Ли..."
                                                << "Ли";
        // Slashes and the dots of "../" go, so the name cannot leave the folder.
        QTest::newRow("parent folder") << "../../etc/x"
                                       << "etcx";
        // When nothing is left after cleaning, the name falls back to "Протокол".
        QTest::newRow("two points") << ".."
                                    << "Протокол";
        QTest::newRow("leading minus") << "-rf Петров"
                                       << "rf Петров";
        QTest::newRow("control characters") << "Пет\nров\t\x01"
                                            << "Петров";
        // Reserved device names get a leading underscore, with an extension and in any letter
        // case; a longer name that merely begins with one is left alone.
        QTest::newRow("reserved name") << "CON"
                                       << "_CON";
        QTest::newRow("reserved with extension") << "nul.txt"
                                                 << "_nul.txt";
        QTest::newRow("reserved in lower case") << "com1"
                                                << "_com1";
        QTest::newRow("not reserved") << "CONAN"
                                      << "CONAN";
        // Trailing blanks are trimmed.
        QTest::newRow("trailing blank") << "Петров  "
                                        << "Петров";
    }
    void fileNames() {
        QFETCH(QString, Protok);
        QFETCH(QString, name);
        QCOMPARE(results::protocolFileName(Protok), name);
    }

    // Each "Ж" is 2 bytes in UTF-8 and the emoji 4, so 200 letters run far past the limit and must
    // be cut.
    void longNamesFitWithTheirExtension() {
        const QString name =
            results::protocolFileName(QString(200, QChar(u'Ж')) + QStringLiteral("😀"));
        // The extension is counted as 5 bytes, and the cut lands within 2 bytes of the limit,
        // since the last letter kept is 2 bytes long.
        QVERIFY(name.toUtf8().size() + 5 <= results::maxFileNameBytes);
        QVERIFY(name.toUtf8().size() + 5 > results::maxFileNameBytes - 2);
        // A round trip through UTF-8 gives back the same text only if no character was cut in
        // half.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name); // no half characters
        const QString withEmoji =
            results::protocolFileName(QString(124, QChar(u'Ж')) + QStringLiteral("😀"));
        // The emoji is a surrogate pair; the cut must never keep its high half alone.
        QVERIFY(!withEmoji.back().isHighSurrogate());
    }

    // Both an .xlsx and an older .xls of the same name lie in the folder before the save.
    void saveReplacesAndRemovesTheOlderXlsAfterwards() {
        SessionFixture f;
        const QString folder = f.testDir.path() + u'/';
        writeFile(folder + QStringLiteral("Иванов И.И.xlsx"));
        writeFile(folder + QStringLiteral("Иванов И.И.xls"));
        // The name is passed as it is, with its trailing full stop, and the file is named from it
        // unchanged.
        const results::ProtocolSave where{folder, QStringLiteral("Иванов И.И."),
                                          QStringLiteral(".xlsx"), f.session.env.tempFolder};
        const auto saved = results::saveProtocol(f.workbooks, ports::ProtocolSheet(), where);
        QVERIFY(!saved.failure);
        QCOMPARE(saved.path, folder + QStringLiteral("Иванов И.И.xlsx"));
        QCOMPARE(f.workbooks.made.size(), 1);
        // The folder holds only the new workbook afterwards: the .xls is gone and no temporary
        // file is left.
        QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("Иванов И.И.xlsx")});
        QFile saved_(saved.path);
        QVERIFY(saved_.open(QIODevice::ReadOnly));
        // The fake workbook writer puts these bytes into each file it makes, so they show that the
        // old "old" content was replaced.
        QCOMPARE(saved_.readAll(), QByteArray("fake workbook"));
    }

    // A read-only folder makes the save fail there; the workbook then goes to the working folder
    // and an error message is returned.
    void failedSaveKeepsTheOldWorkbookAndGoesToTheWorkingFolder() {
        SessionFixture f;
        const QString folder = f.testDir.path() + u'/';
        const results::ProtocolSave where{folder, QStringLiteral("Петров"), QStringLiteral(".xlsx"),
                                          f.session.env.tempFolder};
        results::ProtocolSaved saved;
        // The older .xls stays, and nothing else is left in the folder.
        QVERIFY(oldContentSurvives(
            WriteFault::ReadOnlyFolder, folder + QStringLiteral("Петров.xls"), "old",
            [&] { saved = results::saveProtocol(f.workbooks, ports::ProtocolSheet(), where); }));
        // The fallback keeps the same file name in the working folder.
        const QString fallback = f.session.env.tempFolder + QStringLiteral("Петров.xlsx");
        QCOMPARE(saved.path, fallback);
        QCOMPARE(fileBytes(fallback), QByteArray("fake workbook"));
        // The message names the intended path, the cause and where the protocol was saved instead.
        QVERIFY(saved.failure);
        QCOMPARE(saved.failure->icon, ports::Icon::Error);
        QCOMPARE(saved.failure->title, QStringLiteral("Запись протокола"));
        QVERIFY(saved.failure->text.contains(folder + QStringLiteral("Петров.xlsx")));
        QVERIFY(saved.failure->text.contains(QStringLiteral("нет права записи в папку")));
        QVERIFY(
            saved.failure->text.contains(QStringLiteral("Протокол сохранён в файле ") + fallback));
    }

    // With a full disk the fallback fails too, and the old .xls must still keep its content.
    void saveWhereNothingCanBeWritten() {
        SessionFixture f;
        const QString folder = f.testDir.path() + u'/';
        const results::ProtocolSave where{folder, QStringLiteral("Петров"), QStringLiteral(".xlsx"),
                                          f.session.env.tempFolder};
        results::ProtocolSaved saved;
        QVERIFY(oldContentSurvives(
            WriteFault::FullDisk, folder + QStringLiteral("Петров.xls"), "old",
            [&] { saved = results::saveProtocol(f.workbooks, ports::ProtocolSheet(), where); }));
        // An empty path means the protocol was saved nowhere; the message then says that the
        // fallback failed as well and why.
        QVERIFY(saved.path.isEmpty());
        QVERIFY(
            saved.failure->text.contains(QStringLiteral("тоже не удалось: на диске нет места")));
        // The failed fallback leaves nothing behind in the working folder.
        QVERIFY(entriesOf(f.session.env.tempFolder).isEmpty());
    }

    // Each row is a start line as a previous protocol holds it, with the date and time expected
    // back from it.
    void startLines_data() {
        QTest::addColumn<QString>("a5");
        QTest::addColumn<QDateTime>("start");
        const QDateTime nine(QDate(2026, 3, 2), QTime(9, 5, 7));
        QTest::newRow("Russian") << "Начало тестирования:         2026-03-02 09:05:07" << nine;
        QTest::newRow("Ukrainian") << "Початок тестування:         2026-03-02 09:05:07" << nine;
        QTest::newRow("day.month.year")
            << "Начало тестирования:         02.03.2026 9:05:07" << nine;
        QTest::newRow("no seconds") << "Начало тестирования:         02.03.2026 09:05"
                                    << QDateTime(QDate(2026, 3, 2), QTime(9, 5));
        // A day and month of one digit and a two-digit year "26" read as 2 March 2026.
        QTest::newRow("two-digit year") << "Початок тестування:         2.3.26 9:05:07" << nine;
        // A date with no time reads as midnight of that day.
        QTest::newRow("date only") << "Начало тестирования:         02.03.2026"
                                   << QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        // When no date can be read, the result is empty and value_or turns it into an invalid
        // QDateTime.
        QTest::newRow("no date") << "Начало тестирования:         вчера" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void startLines() {
        QFETCH(QString, a5);
        QFETCH(QDateTime, start);
        QCOMPARE(results::startOfPreviousTest(a5).value_or(QDateTime()), start);
    }

    // refused is true when a re-test at now must be turned down after a test started at previous.
    void onceADay_data() {
        QTest::addColumn<QDateTime>("previous");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("refused");
        const QDateTime late(QDate(2026, 3, 2), QTime(23, 50));
        // Only the calendar date counts: ten minutes later but on the next day is allowed.
        QTest::newRow("next day just after midnight")
            << late << QDateTime(QDate(2026, 3, 3), QTime(0, 5)) << false;
        QTest::newRow("same day") << late << QDateTime(QDate(2026, 3, 2), QTime(23, 59)) << true;
        // A now earlier than the previous start is turned down as well.
        QTest::newRow("a day to come") << late << QDateTime(QDate(2026, 3, 1), QTime(8, 0)) << true;
    }
    void onceADay() {
        QFETCH(QDateTime, previous);
        QFETCH(QDateTime, now);
        QFETCH(bool, refused);
        QCOMPARE(results::isSameDayRetest(previous, now), refused);
    }

    // A is perfect at 1.0; B at 0.5 and C at 0 are listed, and the empty task name ends the
    // reading, so "after the gap" is left out although its closeness is 0.
    void imperfectTasksUpToTheFirstEmptyTask() {
        auto content = previousProtocol(
            QString(), {{"A", 1.0}, {"B", 0.5}, {"C", 0}, {"", 0}, {"after the gap", 0}});
        content.set({14, 1}, {QStringLiteral("after the gap"), std::nullopt});
        content.set({11, 3}, {QStringLiteral("0,5"), std::nullopt}); // a number kept as text
        const std::vector<QString> expected{QStringLiteral("B"), QStringLiteral("C")};
        QCOMPARE(results::imperfectTasks(content), expected);
        // When every task read back is at 1.0, the list is empty.
        QVERIFY(results::imperfectTasks(previousProtocol(QString(), {{"A", 1}, {"B", 1}})).empty());
    }

    // As a sheet holds them: the header row, all five columns, a task whose
    // closeness is missing, and tasks up to the last row read back.
    void imperfectTasksAmongTheOtherColumns() {
        ports::WorkbookContent content;
        const auto text = [](const QString& value) {
            return ports::WorkbookCell{value, std::nullopt};
        };
        const auto number = [](double value) {
            return ports::WorkbookCell{QString::number(value), value};
        };
        content.set({5, 0}, text(QStringLiteral("start")));
        for (int column = 0; column < 5; ++column)
            content.set({ports::firstTaskSheetRow - 1, column}, text(QStringLiteral("head")));
        std::vector<QString> expected;
        // One row past the last row read back is filled too, to show that it is ignored.
        for (int row = ports::firstTaskSheetRow; row <= results::lastReadBackSheetRow + 1; ++row) {
            const QString task = QStringLiteral("task %1").arg(row);
            content.set({row, 0}, number(row));
            content.set({row, 1}, text(task));
            content.set({row, 2}, text(QStringLiteral("answer")));
            // Rows with remainder 1 get 1.0 and are perfect, remainder 2 gets 0.25, and remainder
            // 0 gets no closeness cell at all.
            if (row % 3 != 0)
                content.set({row, 3}, number(row % 3 == 1 ? 1.0 : 0.25));
            content.set({row, 4}, number(1.0));
            // A task is expected unless it is perfect, so a missing closeness counts as imperfect:
            // row 10 with 1.0 is left out, row 11 with 0.25 and row 12 with no cell are listed.
            if (row % 3 != 1 && row <= results::lastReadBackSheetRow)
                expected.push_back(task);
        }
        QCOMPARE(results::imperfectTasks(content), expected);
    }

    // With no workbook of that name the path is empty; with both kinds, the one changed most
    // recently is read.
    void theNewerOfTwoWorkbooksIsRead() {
        SessionFixture f;
        const QString folder = f.testDir.path() + u'/';
        QCOMPARE(results::previousProtocolPath(folder, QStringLiteral("Петров")), QString());
        writeFile(folder + QStringLiteral("Петров.xlsx"));
        writeFile(folder + QStringLiteral("Петров.xls"));
        QFile older(folder + QStringLiteral("Петров.xlsx"));
        QVERIFY(older.open(QIODevice::ReadWrite));
        // The .xlsx is dated a day back, so the .xls is the newer one.
        QVERIFY(older.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
        older.close();
        // The name with a trailing stop finds "Петров.xls", so the name goes through the same
        // cleaning as a saved file's.
        QCOMPARE(results::previousProtocolPath(folder, QStringLiteral("Петров.")),
                 folder + QStringLiteral("Петров.xls"));
    }

    // A re-test on another day: the previous test started the day before, and its tasks below 1.0
    // are carried into the new one.
    void readBackCarriesImperfectTasksOver() {
        SessionFixture f;
        f.session.model.header.ReTest = true;
        f.session.state.Protok = QStringLiteral("Петров");
        f.session.state.FilenamePath = f.testDir.path() + u'/';
        const QString path = f.session.state.FilenamePath + QStringLiteral("Петров.xlsx");
        writeFile(path);
        f.workbooks.contents.insert(
            path, previousProtocol(QStringLiteral("Начало тестирования:         2026-03-01 "
                                                  "10:00:00"),
                                   {{"2+2?", 1.0}, {"3+3?", 0.75}, {"Столица?", 0}}));
        // The read-back runs on its own here, so nothing is started and no message is expected.
        flow::clock::readBackCarriedOver(f.session);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(!f.session.quitRequested);
        QVERIFY(f.session.model.header.ReTest);
        // Two tasks, at 0.75 and 0, are carried over; the one at 1.0 is not.
        QCOMPARE(f.session.state.col_npav, 2);
        QCOMPARE(f.session.state.Protok_tab[4][1], QStringLiteral("3+3?"));
        QCOMPARE(f.session.state.Protok_tab[4][2], QStringLiteral("Столица?"));
    }

    // A previous start earlier on the fixture's current date fails the once-a-day rule.
    void sameDayRetestEndsTheProgram() {
        SessionFixture f;
        f.session.model.header.ReTest = true;
        f.session.state.Protok = QStringLiteral("Петров");
        f.session.state.FilenamePath = f.testDir.path() + u'/';
        const QString path = f.session.state.FilenamePath + QStringLiteral("Петров.xlsx");
        writeFile(path);
        f.workbooks.contents.insert(
            path,
            previousProtocol(QStringLiteral("Початок тестування:         2026-03-02 08:00:00"),
                             {{"2+2?", 0}}));
        f.dialogs.expect({ports::Answer::Ok});
        // startTest gives false and asks to quit after the one error message is answered with OK.
        QVERIFY(!flow::clock::startTest(f.session));
        QVERIFY(f.session.quitRequested);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Сожалею, но повторное прохождение теста сегодня невозможно."));
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Повторный запуск"));
        QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Error);
    }

    // Each row gives a reason the previous protocol cannot be read and the end of the warning that
    // names it.
    void unreadablePreviousProtocolWarnsAndStartsWithout_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("missingLibrary");
        QTest::addColumn<QString>("cause");
        // No content is registered for the file, so the fake reports it as not a workbook.
        QTest::newRow("not a workbook") << false << QString() << ": not a workbook.";
        // The workbook reads, but its start line "?" holds no date.
        QTest::newRow("no date in a5")
            << true << QString() << " (в ячейке A5 нет даты начала тестирования).";
        // The workbook library cannot be loaded; its own error text is quoted in the warning.
        QTest::newRow("no workbook library")
            << true << "lib.so: cannot open"
            << ": не загружается библиотека рабочих книг (lib.so: cannot open).";
    }
    // Each case warns once, then starts without carried-over tasks instead of quitting.
    void unreadablePreviousProtocolWarnsAndStartsWithout() {
        QFETCH(bool, readable);
        QFETCH(QString, missingLibrary);
        QFETCH(QString, cause);
        SessionFixture f;
        f.session.model.header.ReTest = true;
        f.session.state.Protok = QStringLiteral("Петров");
        f.session.state.FilenamePath = f.testDir.path() + u'/';
        const QString path = f.session.state.FilenamePath + QStringLiteral("Петров.xls");
        writeFile(path);
        // Only a readable file gets content; otherwise the file exists on disk but holds just
        // "old".
        if (readable)
            f.workbooks.contents.insert(path, previousProtocol(QStringLiteral("?"), {{"A", 0}}));
        f.workbooks.missingLibrary = missingLibrary;
        f.dialogs.expect({ports::Answer::Ok});
        flow::clock::readBackCarriedOver(f.session);
        QVERIFY(!f.session.quitRequested);
        // ReTest is switched off, so the test runs as a first attempt with nothing carried over.
        QVERIFY(!f.session.model.header.ReTest);
        QCOMPARE(f.session.state.col_npav, 0);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Warning);
        QVERIFY(f.dialogs.shown[0].text.contains(path));
        QVERIFY2(f.dialogs.shown[0].text.contains(path + QStringLiteral(" прочитать не удалось") +
                                                  cause),
                 qPrintable(f.dialogs.shown[0].text));
    }
};

// Runs the tests without a graphical application.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
