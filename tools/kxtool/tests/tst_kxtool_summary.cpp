// kxtool summary: fixture classes written by the program's own protocol
// writer, summarised by the built tool; the figures are checked against an
// independent computation (check_summary.py, numpy) and the workbook is read
// back with openpyxl.
#include "core/files/save_file.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/file_workbooks.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// Writes a workbook as the program does: made in memory, saved whole.
bool writeWorkbook(const ports::ProtocolSheet& sheet, const QString& path) {
    platform::FileWorkbooks workbooks;
    const ports::WorkbookBytes made = workbooks.make(sheet);
    // Fails when make() yields no bytes or when saving them to path fails; the file is written
    // only after the whole workbook exists in memory.
    return made.bytes && files::saveFile(path, *made.bytes).ok();
}

// One answered task of a protocol: the task text, the given answer and its closeness, where 1 is
// right, 0 wrong and anything between partial.
struct Given {
    QString task;
    QString answer;
    double closeness;
};

// One pupil: the name, which also becomes the protocol's file name, the mark written into the
// protocol and the tasks in protocol order.
struct Person {
    QString name;
    QString mark;
    std::vector<Given> tasks;
};

// Builds one protocol for test and writes it as folder/<name>.xlsx; two persons with the same name
// in one folder would overwrite each other, so every name across a class's tests differs.
bool writeProtocol(const QString& folder, const QString& test, const Person& p,
                   bool ukrainian = false) {
    results::ProtocolInput in;
    in.ukrainian = ukrainian;
    in.FileName = test;
    in.test_name = QStringLiteral("Тема ") + test;
    in.person = p.name;
    in.startedAt = QStringLiteral("2026-03-02 09:00:00");
    in.endedAt = QStringLiteral("2026-03-02 09:12:30");
    in.separator = {u',', u'.'};
    double sum = 0;
    int n = 0;
    for (const Given& g : p.tasks) {
        // Rows are numbered from 1, and closeness is written with a comma decimal, e.g. 0.5
        // becomes "0,5".
        in.rows.push_back({QString::number(++n), g.task, g.answer,
                           QString::number(g.closeness).replace(u'.', u','), QStringLiteral("25")});
        sum += g.closeness;
    }
    // Mean closeness as a percentage with one comma decimal: Анна's 1+1+1+0.5 over 4 tasks gives
    // "87,5". A person must have at least one task, since n divides here.
    in.rightPercent = QString::number(sum * 100 / n, 'f', 1).replace(u'.', u',');
    in.txt_2 = p.mark;
    return writeWorkbook(results::protocolSheet(in), folder + u'/' + p.name + ".xlsx");
}

// Closeness rows to persons; the answer is the right one at 1, else a wrong one.
std::vector<Person> persons(const QStringList& names, const std::vector<std::vector<double>>& rows,
                            const QStringList& tasks) {
    std::vector<Person> out;
    for (qsizetype p = 0; p < names.size(); ++p) {
        Person person{names[p], QString(), {}};
        double sum = 0;
        for (qsizetype t = 0; t < tasks.size(); ++t) {
            // rows is indexed [person][task] and must have an entry for every name and every task.
            const double c = rows[std::size_t(p)][std::size_t(t)];
            sum += c;
            // The task number is part of the answer, so each task's answers are distinct; at 1 the
            // answer matches the right option in geoSource ("верно 1"), at 0.5 it reads
            // "частично".
            const QString answer = c >= 1  ? QStringLiteral("верно %1").arg(t + 1)
                                   : c > 0 ? QStringLiteral("частично %1").arg(t + 1)
                                           : QStringLiteral("неверно %1").arg(t + 1);
            person.tasks.push_back({tasks[t], answer, c});
        }
        // Mark from the total against the task count: with 4 tasks a sum of 3 or more gives "5"
        // (Анна, 3.5), 2 or more gives "4" (Борис, 2.5), less gives "3" (Глеб, 1).
        person.mark = sum >= tasks.size() * 0.75 ? "5" : sum >= tasks.size() * 0.5 ? "4" : "3";
        out.push_back(person);
    }
    return out;
}

// exit stays -1 when the tool did not finish, which fails every exit-code comparison.
struct Run {
    int exit = -1;
    QString out;
    QString err;
};

Run kxtool(const QStringList& arguments) {
    QProcess process;
    // The path is the build directory macro joined to "/bin/kxtool" by literal concatenation.
    process.start(QStringLiteral(KONTROLIX_BINARY_DIR "/bin/kxtool"), arguments);
    Run run;
    // After 60 seconds without finishing, an empty Run with exit -1 is returned.
    if (!process.waitForFinished(60000))
        return run;
    run.exit = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The independent check; its complaints come back as the failure message.
QString pythonCheck(const QStringList& arguments) {
    QProcess python;
    // Merged channels let readAll() return both normal and error output of the script.
    python.setProcessChannelMode(QProcess::MergedChannels);
    // Debian's own python3, which has python3-numpy and python3-openpyxl.
    python.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(KONTROLIX_SOURCE_DIR "/tools/kxtool/tests/check_summary.py")} +
            arguments);
    if (!python.waitForFinished(60000))
        return QStringLiteral("the check did not finish");
    const QString said = QString::fromUtf8(python.readAll());
    // An empty string means the check passed; otherwise everything the script printed becomes the
    // failure message.
    return python.exitCode() == 0 ? QString() : said;
}

// The test of class A beside its protocols, with its statistics file: an
// option of each choice task is chosen by nobody.
const char* const geoSource = R"(title: География
time: 600
tasks:
  - type: single
    question: Столица Франции?
    options: [right: "верно 1", "неверно 1", "Лион"]
  - type: single
    question: Столица Италии?
    options: [right: "верно 2", "неверно 2", "Милан"]
  - type: multiple
    question: Отметьте реки Европы
    options: [right: "верно 3", right: "частично 3", "неверно 3"]
  - type: text
    question: Назовите океан
    answers: ["верно 4"]
)";

// True only if the whole buffer was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// These match the questions of geoSource, so the packed test and the class A protocols name the
// same tasks.
const QStringList classATasks{"Столица Франции?", "Столица Италии?", "Отметьте реки Европы",
                              "Назовите океан"};
const QStringList classBTasks{"Сколько ног у паука?", "Кто такие земноводные?",
                              "Что такое фотосинтез?", "Где живут пингвины?"};

// Several tests in one folder, fractional closeness, a choice task whose
// wrong answer is given more often than the right one, a foreign and a
// damaged workbook.
bool writeClassA(const QString& folder) {
    // Task 2 ("Столица Италии?") is wrong for Борис, Глеб, Дина and Егор; their answer is replaced
    // by "Милан" below, so 4 persons choose it against 2 who chose the right one.
    std::vector<Person> geo = persons({"Анна", "Борис", "Вера", "Глеб", "Дина", "Егор"},
                                      {{1, 1, 1, 0.5},
                                       {1, 0, 0.5, 1},
                                       {0, 1, 1, 1},
                                       {1, 0, 0, 0},
                                       {0, 0, 0.5, 0},
                                       {1, 0, 0.5, 0.5}},
                                      classATasks);
    for (const char* name : {"Борис", "Глеб", "Дина", "Егор"})
        for (Person& p : geo)
            if (p.name == QString::fromUtf8(name))
                p.tasks[1].answer = QStringLiteral("Милан");
    bool ok = true;
    for (const Person& p : geo)
        ok = ok && writeProtocol(folder, QStringLiteral("geo.ktx"), p);
    // A second test in the same folder, written with ukrainian set.
    for (const Person& p : persons({"Жанна", "Зоя"}, {{1, 0}, {0.5, 1}}, {"Год?", "Век?"}))
        ok = ok && writeProtocol(folder, QStringLiteral("hist.ktx"), p, true);
    // A workbook with a single text cell and nothing of a protocol in it.
    ports::ProtocolSheet foreign;
    foreign.cells.push_back({1, 0, QStringLiteral("Список покупок"), std::nullopt, false});
    ok = ok && writeWorkbook(foreign, folder + "/покупки.xlsx");
    QFile damaged(folder + "/damaged.xlsx");
    // A file with an .xlsx name whose content is not a readable workbook.
    ok = ok && damaged.open(QIODevice::WriteOnly) && damaged.write("PK\x03\x04 not a zip") > 0;
    return ok;
}

// Ties, a person with every task right and all scores 0 or 1; a task
// nobody answered; a class of one.
bool writeClassB(const QString& folder) {
    bool ok = true;
    // Кир and Лев score identically (a tie), Ира has every task right, and every closeness is 0 or
    // 1.
    for (const Person& p : persons(
             {"Ира", "Кир", "Лев", "Маша", "Ника", "Оля"},
             {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}},
             classBTasks))
        ok = ok && writeProtocol(folder, QStringLiteral("bio.ktx"), p);
    std::vector<Person> chem =
        persons({"Олег", "Петя", "Рита"}, {{1, 0, 0.5}, {0.5, 0, 1}, {0, 0, 0.25}},
                {"Формула воды?", "Формула озона?", "Что такое моль?"});
    for (Person& p : chem)
        p.tasks[1].answer.clear();
    for (const Person& p : chem)
        ok = ok && writeProtocol(folder, QStringLiteral("chem.ktx"), p);
    // A test taken by a single person, Соня.
    for (const Person& p : persons({"Соня"}, {{1, 0.5}}, {"Сила?", "Масса?"}))
        ok = ok && writeProtocol(folder, QStringLiteral("phys.ktx"), p);
    return ok;
}

} // namespace

class KxtoolSummary : public QObject {
    Q_OBJECT
private slots:
    // Fixture 0 selects writeClassA, 1 selects writeClassB.
    void figuresMatchAnIndependentComputation_data() {
        QTest::addColumn<int>("fixture");
        QTest::newRow("several tests, partial answers, foreign files") << 0;
        QTest::newRow("ties, all right, unanswered task, class of one") << 1;
    }
    void figuresMatchAnIndependentComputation() {
        QFETCH(int, fixture);
        QTemporaryDir dir;
        // Protocols go into a subfolder so the CSV and the workbook written next to it are not
        // among the files summarised.
        const QString folder = dir.filePath("class");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(fixture == 0 ? writeClassA(folder) : writeClassB(folder));
        const QString csv = dir.filePath("summary.csv");
        const QString book = dir.filePath("итоги.xlsx");
        // --csv sends the CSV to standard output; -o names the workbook the tool writes.
        const Run run = kxtool({"summary", folder, "--csv", "-o", book});
        QCOMPARE(run.exit, 0);
        // The CSV is saved to a file so the Python check can read it beside the workbook.
        QVERIFY(writeFile(csv, run.out.toUtf8()));
        const QString complaints = pythonCheck({folder, csv, book});
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
    }

    void testFileAddsUnchosenOptionsAndAllPersonsCounts() {
        QTemporaryDir dir;
        QVERIFY(writeClassA(dir.path()));
        QVERIFY(writeFile(dir.filePath("geo.yaml"), geoSource));
        // The packed test is named geo.ktx, the same name the geo protocols carry, so the summary
        // can learn the options nobody chose.
        QCOMPARE(kxtool({"pack", dir.filePath("geo.yaml"), "-o", dir.filePath("geo.ktx")}).exit, 0);
        // A statistics file for geo beside the test; its task 1 and task 2 figures reappear as the
        // last two CSV fields checked below.
        QVERIFY(writeFile(dir.filePath("geo.sts"), "Sts file for Kontrolix\r\n12 75\r\n3 5\r\n"));
        const Run run = kxtool({"summary", dir.path(), "--csv"});
        QCOMPARE(run.exit, 0);
        // CSV lines end in CRLF.
        const QStringList lines = run.out.split("\r\n");
        for (const char* expected :
             {"answer,geo.ktx,1,Лион,0,0,0,1", "answer,geo.ktx,2,неверно 2,0,0,0,1",
              "answer,geo.ktx,2,Милан,4,0,1,0",
              // As often as the right one: not flagged.
              "answer,geo.ktx,4,частично 4,2,0,0,0"})
            QVERIFY2(lines.contains(QString::fromUtf8(expected)), expected);
        // Task rows 1 and 2 of the statistics; task 3 has none.
        const auto task = [&](int n) {
            // The lambda returns the last two comma-separated fields of the first row for task n,
            // or an empty string when there is none; task 3 yields "," because both of its fields
            // are empty.
            for (const QString& line : lines)
                if (line.startsWith(QStringLiteral("task,geo.ktx,%1,").arg(n)))
                    return line.section(u',', -2);
            return QString();
        };
        QCOMPARE(task(1), QStringLiteral("12,0.750000"));
        QCOMPARE(task(2), QStringLiteral("3,0.500000"));
        QCOMPARE(task(3), QStringLiteral(","));
        // Without the test the options are not known: none is reported unchosen.
        QVERIFY(QFile::remove(dir.filePath("geo.ktx")));
        QVERIFY(!kxtool({"summary", dir.path(), "--csv"}).out.contains("Лион"));
    }

    void terminalTableSpeaksTheTeachersLanguage_data() {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QStringList>("expected");
        // With no --lang the terminal table is in Russian.
        QTest::newRow("ru by default")
            << QStringList{}
            << QStringList{"Человек", "Лёгкость", "слишком лёгкое", "различает наоборот",
                           "KR-20",   "пропущен"};
        QTest::newRow("uk") << QStringList{"--lang", "uk"}
                            << QStringList{"Особа",         "Легкість",
                                           "занадто легке", "розрізняє навпаки",
                                           "KR-20",         "пропущено"};
    }
    void terminalTableSpeaksTheTeachersLanguage() {
        QFETCH(QStringList, language);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(writeClassB(dir.path()));
        // A non-workbook file in the folder; the output must still name it.
        QFile foreign(dir.filePath("notes.xls"));
        QVERIFY(foreign.open(QIODevice::WriteOnly) && foreign.write("plain text") > 0);
        foreign.close();
        const Run run = kxtool(QStringList{"summary", dir.path()} + language);
        QCOMPARE(run.exit, 0);
        for (const QString& word : expected)
            QVERIFY2(run.out.contains(word), qPrintable(word + " not in:\n" + run.out));
        QVERIFY2(run.out.contains("notes.xls"), qPrintable(run.out));
    }

    void nothingReadableEndsWithStatusOne() {
        QTemporaryDir dir;
        // An empty folder is an error: exit status 1 with a message on standard error.
        Run run = kxtool({"summary", dir.path()});
        QCOMPARE(run.exit, 1);
        QVERIFY(!run.err.isEmpty());
        QFile damaged(dir.filePath("a.xlsx"));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("junk") > 0);
        damaged.close();
        const QString book = dir.filePath("out.xlsx");
        // A folder holding only an unreadable workbook also ends with 1, lists the file on
        // standard output and writes no output workbook.
        run = kxtool({"summary", dir.path(), "-o", book});
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.out.contains("a.xlsx"), qPrintable(run.out));
        QVERIFY(!QFile::exists(book));
        // A missing folder gives 1, while a missing folder argument or an unknown language gives
        // 2.
        QCOMPARE(kxtool({"summary", dir.filePath("missing")}).exit, 1);
        QCOMPARE(kxtool({"summary"}).exit, 2);
        QCOMPARE(kxtool({"summary", dir.path(), "--lang", "de"}).exit, 2);
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(KxtoolSummary)
#include "tst_kxtool_summary.moc"
