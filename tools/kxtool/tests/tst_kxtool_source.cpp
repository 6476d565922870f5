// The source format: what pack writes (read back by the program's own
// reader), that unpack gives the same file back, and source errors.
#include "commands.h"
#include "source_format.h"

#include "core/scoring/right_answer.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"
#include "core/testfile/test_reader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;
using kx::kxtool::packSource;
using kx::kxtool::unpackSource;

namespace {

// Passed alike to scoring::rightAnswer and to readTestFile, so a task's best answer and the read
// model use the same separators.
constexpr text::DecimalSeparator point{u'.', u','};

// The best answer of a task row, as kxtool check scores it.
template <typename Answer> Answer best(const tasks::TaskRow& row) {
    // std::get throws if the row's type scores a different kind of answer, so Answer must match
    // the task type; typeOf is dereferenced, so the row must carry a known type.
    return std::get<Answer>(scoring::rightAnswer(row, *tasks::typeOf(row), point));
}

// Prints every pack error; on failure the test is marked failed but the file is still returned, so
// a caller that goes on after a failure must check QTest::currentTestFailed, as guideExamplesPack
// does.
testfile::RawTestFile packed(const QByteArray& source) {
    const kxtool::PackResult result = packSource(source);
    for (const auto& e : result.errors)
        qWarning().noquote() << kxtool::errorText(e);
    if (!result.ok())
        QTest::qFail("the source does not pack", __FILE__, __LINE__);
    return result.file;
}

// A read error is only printed and the model is returned anyway, so a broken file shows up in the
// comparisons that follow.
testfile::TestModel readModel(const testfile::RawTestFile& file) {
    const testfile::TestReadResult read = testfile::readTestFile(file, {point, false, nullptr});
    if (!read.ok())
        qWarning().noquote() << testfile::errorText(*read.error);
    return read.model;
}

// Packing the unpacked source of a file gives the same bytes.
void requireLossless(const testfile::RawTestFile& file) {
    // Enciphers the file and deciphers it again, unpacks that to source and packs the source; the
    // result must equal the deciphered file and encipher to the starting bytes, so neither the
    // cipher nor the source form may lose a field, blank or character.
    const QByteArray bytes = testfile::encipherTestFile(file);
    const testfile::RawReadResult read = testfile::decipherTestFile(bytes);
    QCOMPARE(read.error, testfile::RawReadError::None);
    const QByteArray source = unpackSource(read.file);
    const kxtool::PackResult again = packSource(source);
    for (const auto& e : again.errors)
        qWarning().noquote() << kxtool::errorText(e) << "\n" << source;
    QVERIFY(again.ok());
    QCOMPARE(again.file, read.file);
    QCOMPARE(testfile::encipherTestFile(again.file), bytes);
}

// Every task type and all four marks, thresholds written with a comma ("66,7") and with a point
// (50.5), quoted and bare weights, and both the string and list forms of regions and orders.
const QByteArray allTypes = R"(
title: Тест
comment: Вступление
protocol: {write: true, print: true, retest: true}
author: Иванов, школа 5
marks:
  5: {name: Отлично, comment: Молодец, threshold: 85}
  4: {name: Хорошо, threshold: "66,7"}
  3: {name: Удовлетворительно, threshold: 50.5}
  2: {name: Плохо, comment: Повторите}
time: 300
refinement: {max_tasks: 9, margin: 0.05}
options: {training: true, weight_correction: yes, start_signal: 1}
tasks:
  - type: single
    question: Столица Франции?
    illustration: map.gif
    options: [Лондон, {right: Париж}, {text: Рим, weight: "0,5"}]
  - type: multiple
    question: Реки?
    options: [{right: Волга}, Нил, {right: Лена}, a, b, c, d]
  - type: ordering
    question: По порядку
    items: [Один, Два, Пётр Первый]
    orders: ["123", {order: "213", weight: 0.5}, {order: "312", weight: 0.25}, "321"]
  - type: text
    question: 2+2?
    answers: ["4", {text: четыре, weight: 0.9}]
  - type: points
    question: Точки
    picture: pic.gif
    regions: ["1,2,3,4", [5, 6, 7, 8], {region: "9,9,20,20", weight: 2}]
  - type: click
    question: Щелчок
    picture: pic.gif
    regions: ["1,2,3,4", {region: "9,9,20,20", weight: 3}]
  - type: matching
    question: Пары
    left: [a, b]
    right: [x, y, z]
    pairs: [[1, 3], [2, 1]]
    weight: 2
)";

} // namespace

class KxtoolSource : public QObject {
    Q_OBJECT
private slots:
    void headerAndOptionsReadAsWritten() {
        const testfile::TestModel model = readModel(packed(allTypes));
        const auto& h = model.header;
        QCOMPARE(h.test_name, QStringLiteral("Тест"));
        QVERIFY(h.Protokol);
        QVERIFY(h.p_print);
        QVERIFY(h.ReTest);
        QCOMPARE(h.txt_4, QStringLiteral("Хорошо"));
        QCOMPARE(h.com_2, QStringLiteral("Повторите"));
        // Porog is indexed by the mark itself, 5 to 3; "66,7" is read as 66.7 just as 50.5 is.
        QCOMPARE(h.Porog[5], 85.0f);
        QCOMPARE(h.Porog[4], 66.7f);
        QCOMPARE(h.Porog[3], 50.5f);
        QCOMPARE(h.n_1_vop, 1);
        QCOMPARE(h.n_l_vop, 7); // range and count default to every task
        QCOMPARE(h.col_vop, 7);
        QCOMPARE(h.time, 300.0f);
        QCOMPARE(h.N_max, 9);
        QCOMPARE(h.N_pmin, 0.05f);
        QCOMPARE(h.test_aut, QStringLiteral("Иванов\r\n©   Copyright:  школа 5"));
        QVERIFY(model.options.Trenag);
        QVERIFY(model.options.KorrectBals);
        QVERIFY(model.options.startSignal);
        QVERIFY(!model.options.Zapret);
    }

    void tasksReadAsWritten() {
        const testfile::TestModel model = readModel(packed(allTypes));
        QCOMPARE(model.taskCount(), 7);
        std::vector<tasks::TaskRow> t;
        // Row 0 of Tab_vop is not a task, so below the seven tasks are t[1] to t[7] in source
        // order.
        for (std::size_t r = 0; r < model.Tab_vop.size(); ++r)
            t.push_back(model.Tab_vop.row(r));
        // The single-choice task is stored under the Cyrillic type letter "а".
        QCOMPARE(t[1][tasks::typeColumn], QStringLiteral("а"));
        QCOMPARE(t[1][tasks::illustrationColumn], QStringLiteral("map.gif"));
        // Париж, the right option, is the second option and so cell 2.
        QCOMPARE(best<scoring::SingleChoiceAnswer>(t[1]).chosenCell, 2);
        QCOMPARE(t[1][tasks::maximumColumn], QStringLiteral("1"));
        // Options a, b, c and d push the list to seven; the maximum of 2 counts the two right
        // options, Волга and Лена.
        QCOMPARE(best<scoring::MultipleChoiceAnswer>(t[2]).ticked,
                 (QList<bool>{true, false, true, false, false, false, false}));
        QCOMPARE(t[2][tasks::answerColumn(7)], QStringLiteral("d")); // option 7 in the long form
        QCOMPARE(t[2][tasks::maximumColumn], QStringLiteral("2"));
        // Ordering: every item shows its text; the fourth order is a hidden row.
        QCOMPARE(tasks::orderingCell(t[3][4]).itemText, QStringLiteral("Пётр Первый"));
        QCOMPARE(tasks::orderCodeOf(t[3], 3), QStringLiteral("312"));
        QVERIFY(tasks::orderingCell(t[3][5]).hidden);
        QCOMPARE(tasks::orderCodeOf(t[3], 4), QStringLiteral("321"));
        // "123" is the only order written without a lower weight, so it scores best.
        QCOMPARE(best<scoring::OrderingAnswer>(t[3]).order, QStringLiteral("123"));
        QCOMPARE(t[4][tasks::maximumColumn], QStringLiteral("1"));
        // t[5] is the points task: its list region [5, 6, 7, 8] is stored exactly like the string
        // form, in column 3.
        QCOMPARE(t[5][4], QStringLiteral("9,9,20,20"));
        QCOMPARE(t[5][3], QStringLiteral("5,6,7,8"));
        // Weights 1 + 1 + 2 give the maximum of 4.
        QCOMPARE(t[5][tasks::maximumColumn],
                 QStringLiteral("4")); // points score the sum of the weights
        // The best click falls in region 2 only.
        const auto click = best<scoring::PictureClickAnswer>(t[6]);
        // Region 2 carries weight 3 against the first region's default.
        QVERIFY(tasks::regionOf(t[6][tasks::answerColumn(2)])->contains(click.x, click.y));
        // Left and right items are joined by ';' and each pair becomes two digits, so [1, 3] and
        // [2, 1] give "13;21".
        QCOMPARE(t[7][2], QStringLiteral("a;b"));
        QCOMPARE(t[7][3], QStringLiteral("x;y;z"));
        QCOMPARE(t[7][4], QStringLiteral("13;21"));
        QCOMPARE(t[7][tasks::maximumColumn], QStringLiteral("2"));
    }

    void conditionsReadAsWritten_data() {
        QTest::addColumn<QByteArray>("conditions");
        QTest::addColumn<QList<int>>("rows"); // first, last, count of each row
        // With no conditions every Usl_vop cell must read 0, which QList::value gives for indexes
        // past the end.
        QTest::newRow("none") << QByteArray("[]") << QList<int>{};
        QTest::newRow("one") << QByteArray("[[1, 4, 2]]") << QList<int>{1, 4, 2};
        QTest::newRow("four") << QByteArray("[[1,2,1],[3,4,1],[5,6,1],[7,8,2]]")
                              << QList<int>{1, 2, 1, 3, 4, 1, 5, 6, 1, 7, 8, 2};
        // The fifth condition is written as a map rather than a list of three.
        QTest::newRow("five, as a list")
            << QByteArray("[[1,2,1],[3,4,1],[5,6,1],[7,8,2],{first: 9, last: 10, count: 1}]")
            << QList<int>{1, 2, 1, 3, 4, 1, 5, 6, 1, 7, 8, 2, 9, 10, 1};
    }
    void conditionsReadAsWritten() {
        QFETCH(QByteArray, conditions);
        QFETCH(QList<int>, rows);
        // Ten text tasks, so every condition range up to task 10 lies inside the test.
        QByteArray source = "time: 60\nconditions: " + conditions + "\ntasks:\n";
        for (int i = 0; i < 10; ++i)
            source += "  - {type: text, question: q, answers: [a]}\n";
        const testfile::RawTestFile file = packed(source);
        const testfile::TestModel model = readModel(file);
        // Usl_vop columns 1 to 6 hold one condition each, row 0 the first task, row 1 the last,
        // row 2 the count; columns past the given conditions must be 0.
        for (int r = 1; r <= 6; ++r) {
            const int i = (r - 1) * 3;
            QCOMPARE(model.Usl_vop[0][r], rows.value(i));
            QCOMPARE(model.Usl_vop[1][r], rows.value(i + 1));
            QCOMPARE(model.Usl_vop[2][r], rows.value(i + 2));
        }
        // Dop_usl[1] is "-1" exactly when no conditions are given.
        QCOMPARE(model.header.Dop_usl[1] == QStringLiteral("-1"), rows.isEmpty());
        requireLossless(file);
    }

    void rangeWithoutCountAsksTheWholeRange() {
        QByteArray source = "time: 60\nrange: {first: 2, last: 5}\ntasks:\n";
        for (int i = 0; i < 5; ++i)
            source += "  - {type: text, question: q, answers: [a]}\n";
        const testfile::TestModel model = readModel(packed(source));
        QCOMPARE(model.header.n_1_vop, 2);
        QCOMPARE(model.header.n_l_vop, 5);
        // Tasks 2 to 5 give a count of 5 - 2 + 1 = 4.
        QCOMPARE(model.header.col_vop, 4);
    }

    void slidesReadAsWritten() {
        const QByteArray source = R"(
time: 60
slides:
  threshold: 60
  records:
    - {slide: 3, count: 2, first: 1, last: 2, hand_back: 7, title: Первый слайд}
    - {slide: 4, count: 1, first: 2, last: 2, hand_back: 8, title: Второй}
tasks: [{type: text, question: q, answers: [a]}, {type: text, question: r, answers: [b]}]
)";
        const testfile::RawTestFile file = packed(source);
        // Options field 4 takes a 3-character lead and then 55 characters for each of the two
        // records: 3 + 2 * 55 = 113.
        QCOMPARE(file.optionsFields[4].size(), 3 + 2 * 55);
        const testfile::TestModel model = readModel(file);
        QCOMPARE(model.slideRecordCount, 2);
        // Row 0, column 0 of Slide_par holds the threshold; column 1 holds the first record and
        // column 2 the second, so slide 4 is at [1][2], hand_back 7 at [5][1] and the title at
        // [6][1].
        QCOMPARE(model.Slide_par[0][0], QStringLiteral("60"));
        QCOMPARE(model.Slide_par[1][2], QStringLiteral("4"));
        QCOMPARE(model.Slide_par[5][1], QStringLiteral("7"));
        QCOMPARE(model.Slide_par[6][1], QStringLiteral("Первый слайд"));
        requireLossless(file);
    }

    void friendlySourcesUnpackWithoutRaw_data() {
        QTest::addColumn<QByteArray>("source");
        // perLine picks the per-line cipher mode, and keystreamMode must come out as its opposite.
        QTest::addColumn<bool>("perLine");
        QTest::newRow("all types") << allTypes << false;
        QTest::newRow("all types, per-line") << allTypes << true;
        QTest::newRow("percentage and locked window")
            << QByteArray("marks: {percent: true}\ntime: 90.5\noptions: {locked_window: true}\n"
                          "tasks: [{type: single, question: \"Ё?\", options: [{right: да}, нет]}]")
            << false;
        // Texts YAML would read as something else: a leading blank, null, ~, yes, a leading #, "-
        // ", "a: b", a lone quote and a tab; unpack must quote them so they pack back the same.
        QTest::newRow("odd texts")
            << QByteArray("title: \" leading blank\"\ncomment: \"null\"\nauthor: \"~\"\n"
                          "time: 1\ntasks:\n  - {type: text, question: \"yes\", answers: "
                          "[\"# not a comment\", \"- x\", \"a: b\", \"'\", \"\\t\"]}")
            << false;
    }
    void friendlySourcesUnpackWithoutRaw() {
        QFETCH(QByteArray, source);
        QFETCH(bool, perLine);
        const kxtool::PackResult result = packSource(source, {perLine});
        QVERIFY(result.ok());
        QCOMPARE(result.file.keystreamMode, !perLine);
        const QByteArray unpacked = unpackSource(result.file);
        // Neither raw: nor fields: may appear, so each source comes back in the friendly keys
        // alone.
        QVERIFY2(!unpacked.contains("raw:"), unpacked.constData());
        QVERIFY2(!unpacked.contains("fields:"), unpacked.constData());
        requireLossless(result.file);
    }

    void rawEscapesKeepEveryField() {
        // raw sets fields by index and fields: sets a line's field count: header field 35 makes 36
        // fields, the first task gets 17 fields with field 7 set to "0,50", and the second task is
        // written wholly raw.
        const QByteArray source = R"(
time: 60
header: {raw: {11: unused, 35: extra}}
options: {raw: {0: zero, 7: seven}, fields: 12}
tasks:
  - {type: single, question: q, options: [a], raw: {14: "x", 7: "0,50"}, fields: 17}
  - raw: ["яНе тип", "", ""]
)";
        const testfile::RawTestFile file = packed(source);
        QCOMPARE(file.headerFields.size(), 36);
        QCOMPARE(file.headerFields[11], QStringLiteral("unused"));
        QCOMPARE(file.optionsFields.size(), 12);
        QCOMPARE(file.optionsFields[7], QStringLiteral("seven"));
        QCOMPARE(file.taskLines[0].size(), 17);
        QCOMPARE(file.taskLines[0][7], QStringLiteral("0,50"));
        QCOMPARE(file.taskLines[1], (QStringList{"яНе тип", "", ""}));
        requireLossless(file);
    }

    // Fields the friendly keys cannot say: counts, blanks, separators, empty
    // weights, unknown letters, a header of 32 fields, control characters.
    void oddFilesComeBackByteForByte() {
        // Starts from allTypes and edits fields directly into forms no friendly key writes, so
        // unpack has to fall back on raw escapes and still pack to the same bytes.
        testfile::RawTestFile file = packed(allTypes);
        file.prefixTail = QStringLiteral("2@x");
        file.headerFields[12] = QStringLiteral("85,0");
        file.headerFields[15] = QString();
        file.headerFields[19] = QStringLiteral("1");
        file.headerFields[22] = QStringLiteral("-1"); // one range from the conditions
        file.headerFields.append(QStringLiteral("trailing"));
        file.optionsFields[4] = QStringLiteral("60 1  2");
        file.optionsFields[6] = QString();
        file.taskLines[0][7] = QStringLiteral("0.5");
        file.taskLines[0][8] = QString();
        file.taskLines[0][2] = QStringLiteral(" Париж ");
        file.taskLines[1][1] = QString(QChar(0x98)) + QStringLiteral("\t\x01");
        file.taskLines[2][2] = QStringLiteral("12Два"); // no blank: shown whole
        file.taskLines[2][3] = QStringLiteral("0 ноль");
        file.taskLines[4][2] = QStringLiteral("1,2,3");
        file.taskLines[6][4] = QStringLiteral("1-3");
        file.taskLines.append(QStringList(17, QStringLiteral("к")));
        file.taskLines.append({QString()});
        file.taskLines.append(QStringList{"уq", "", "1,1,2,2"});
        requireLossless(file);
        // Checked again with the header cut to 32 fields, then in per-line mode with no prefix
        // tail, since each changes what unpack must write.
        file.headerFields = file.headerFields.mid(0, 32);
        requireLossless(file);
        file.keystreamMode = false;
        file.prefixTail.clear();
        requireLossless(file);
    }

    // Random files over a pool of troublesome characters.
    void randomFilesComeBackByteForByte() {
        // Characters that YAML or the file's field format treat specially, mixed with letters,
        // digits, Cyrillic, a tab and the character 0x98.
        const QString pool = QStringLiteral(" ,.;:-#'\"!&*?|>%{}[]01-9aZЖжё\t~/\\") + QChar(0x98);
        // A fixed seed, so each run checks the same 200 files.
        QRandomGenerator random(20240611);
        auto field = [&] {
            QString text;
            // bounded(0, 6) gives 0 to 5 characters, so empty fields come up often.
            const int length = random.bounded(0, 6);
            for (int i = 0; i < length; ++i)
                text += pool.at(random.bounded(pool.size()));
            return text;
        };
        auto line = [&](int minimum, int maximum) {
            QStringList fields;
            const int count = random.bounded(minimum, maximum);
            for (int i = 0; i < count; ++i)
                fields << field();
            return fields;
        };
        const QString letters = QStringLiteral("амквнусx");
        for (int round = 0; round < 200; ++round) {
            testfile::RawTestFile file;
            file.keystreamMode = random.bounded(2) == 0;
            // Keystream files get the prefix tail "1.0"; per-line files get none.
            file.prefixTail = file.keystreamMode ? QStringLiteral("1.0") : QString();
            // The header gets 1 to 39 fields, the options 1 to 13, and there are 0 to 3 tasks of 1
            // to 29 fields each.
            file.headerFields = line(1, 40);
            file.optionsFields = line(1, 14);
            for (int t = random.bounded(0, 4); t > 0; --t) {
                QStringList task = line(1, 30);
                // The first field of each task starts with one of these letters, including "x".
                task[0].prepend(letters.at(random.bounded(letters.size())));
                file.taskLines << task;
            }
            requireLossless(file);
            // Stops at the first failing file so its warnings are not buried under those of later
            // rounds.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Each row gives a source, the line its first error must name and a phrase the error text must
    // contain.
    void sourceErrorsNameLineAndField_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yaml syntax")
            << QByteArray("time: 60\ntitle: [a\n") << 3 << "not a valid YAML text";
        QTest::newRow("no time") << QByteArray("title: t\ntasks: []\n") << 1
                                 << "time: the time allowed";
        QTest::newRow("unknown key")
            << QByteArray("time: 60\ntitel: t\n") << 2 << "unknown field \"titel\"";
        QTest::newRow("bad threshold") << QByteArray("time: 60\nmarks:\n  5: {threshold: много}\n")
                                       << 3 << "marks › 5 › threshold: expected a number";
        QTest::newRow("bad type") << QByteArray("time: 60\ntasks:\n  - type: essay\n") << 3
                                  << "task 1 › type: expected the task type";
        QTest::newRow("at sign") << QByteArray(
                                        "time: 60\ntasks:\n  - type: text\n    question: a@b\n")
                                 << 4 << "\"@\" cannot be used";
        QTest::newRow("not cp1251")
            << QByteArray("time: 60\ntitle: 漢\n") << 2 << "cannot be written in a test file";
        QTest::newRow("weight")
            << QByteArray("time: 60\ntasks:\n  - type: single\n    options:\n      - {text: a, "
                          "weight: x}\n")
            << 5 << "task 1 › options › 1 › weight: expected a weight";
        QTest::newRow("region") << QByteArray(
                                       "time: 60\ntasks:\n- {type: click, regions: [\"1,2,3\"]}")
                                << 3 << "expected a region";
        QTest::newRow("order") << QByteArray(
                                      "time: 60\ntasks:\n- {type: ordering, orders: [\"10\"]}")
                               << 3 << "expected an order";
        QTest::newRow("too many options")
            << QByteArray("time: 60\ntasks:\n- {type: points, regions: [\"1,1,1,1\", \"1,1,1,1\", "
                          "\"1,1,1,1\", \"1,1,1,1\", \"1,1,1,1\", \"1,1,1,1\", \"1,1,1,1\"]}")
            << 3 << "at most 6 entries";
        QTest::newRow("condition 1 skipped")
            << QByteArray("time: 60\nconditions:\n  - [0, 5, 1]\n") << 3
            << "conditions › 1 › first: the first task of condition 1 must not be";
        QTest::newRow("line break") << QByteArray("time: 60\ncomment: |\n  a\n  b\n") << 2
                                    << "line breaks cannot be stored";
        QTest::newRow("fields cut a value")
            << QByteArray("time: 60\ntasks:\n- {type: text, answers: [a], fields: 1}") << 3
            << "field 1 is set";
        QTest::newRow("range ends before the last task")
            << QByteArray("time: 60\nrange: {first: 1, last: 3}\ntasks:\n" +
                          QByteArray("  - {type: text, question: q, answers: [a]}\n").repeated(6))
            << 2 << "range: the range ends at task 3, but the test has 6 tasks";
        // The mistakes a teacher makes most, with the way to write it instead.
        QTest::newRow("unquoted colon")
            << QByteArray("time: 60\ntasks:\n  - type: text\n    question: Ответ: 42\n") << 4
            << "must be put in double quotes";
        QTest::newRow("tab indentation")
            << QByteArray("time: 60\ntasks:\n  - type: text\n\tquestion: q\n") << 4
            << "line 4 is indented with a tab";
        QTest::newRow("flat region")
            << QByteArray("time: 60\ntasks:\n- {type: click, regions: [10, 20, 30, 40]}") << 3
            << "a region is one entry of four numbers";
        QTest::newRow("emoji shown whole") << QByteArray("time: 60\ntitle: Тест 😀\n") << 2
                                           << "the character \"😀\" (U+1F600) cannot be written";
        // A source saved in a Russian 8-bit encoding: told so, at its first such line.
        for (const char* encoding : {"windows-1251", "KOI8-R"}) {
            QStringEncoder encode(encoding);
            QVERIFY(encode.isValid());
            QTest::addRow("%s", encoding)
                << QByteArray("time: 60\ntitle: Test\ncomment: " +
                              QByteArray(encode(QStringLiteral("Алгебра"))) + "\n")
                << 3 << "the source is not UTF-8 text";
        }
        QTest::newRow("slide title")
            << QByteArray("time: 60\nslides:\n  records:\n    - {slide: 1234}\n") << 4
            << "at most three characters";
    }
    void sourceErrorsNameLineAndField() {
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(QString, expected);
        const kxtool::PackResult result = packSource(source);
        QVERIFY(!result.ok());
        // Only the first error is checked: its line must equal the expected one and also begin its
        // text as "line N: ".
        const kxtool::SourceError& first = result.errors.front();
        const QString text = kxtool::errorText(first);
        QVERIFY2(text.contains(expected), qPrintable(text));
        QCOMPARE(first.line, line);
        QVERIFY(text.startsWith(QStringLiteral("line %1: ").arg(line)));
    }

    void commandLinePacksAndUnpacks() {
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("t.yaml"));
        const QString test = folder.filePath(QStringLiteral("t.kts"));
        const QString back = folder.filePath(QStringLiteral("back.yaml"));
        const QString again = folder.filePath(QStringLiteral("again.kts"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(allTypes);
        file.close();
        QString output, errors;
        QTextStream out(&output), err(&errors);
        auto run = [&](const QStringList& arguments) {
            return kxtool::runCommand(arguments, out, err);
        };
        // Packs in per-line mode, unpacks, and packs the unpacked source with no mode option; the
        // two tests must match, so the unpacked source has to keep the per-line mode.
        QCOMPARE(run({"pack", source, "-o", test, "--per-line"}), 0);
        QCOMPARE(run({"unpack", test, "-o", back}), 0);
        QCOMPARE(run({"pack", back, "-o", again}), 0);
        auto bytesOf = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QVERIFY(!bytesOf(test).startsWith("Kontrolix test "));
        QCOMPARE(bytesOf(again), bytesOf(test));
        // Without -o the test is written beside its source; a name the
        // program would not open is packed with a warning.
        QCOMPARE(run({"pack", source}), 0);
        // Packed without --per-line, the test starts with the "Kontrolix test " text that the
        // per-line test lacks.
        QVERIFY(bytesOf(folder.filePath(QStringLiteral("t.ktx"))).startsWith("Kontrolix test "));
        const QString odd = folder.filePath(QStringLiteral("t.test2"));
        QCOMPARE(run({"pack", source, "-o", odd}), 0);
        err.flush();
        QVERIFY2(errors.contains(odd + QStringLiteral(": warning: the program opens only tests "
                                                      "named *.ktx or *.kts (a name ending in a "
                                                      "digit is read as a slide number)")),
                 qPrintable(errors));
        // A trailing -o with no path and --per-line given to unpack are both usage errors.
        QCOMPARE(run({"pack", source, "-o", back, "-o"}), int(kxtool::exitUsage));
        QCOMPARE(run({"unpack", test, "-o", back, "--per-line"}), int(kxtool::exitUsage));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("time: x\n");
        file.close();
        QCOMPARE(run({"pack", source, "-o", test}), int(kxtool::exitProblems));
        err.flush();
        QVERIFY2(errors.contains(source + QStringLiteral(": line 1: time: expected a number")),
                 qPrintable(errors));
        // A file with LF line ends cannot come back byte for byte: nothing is written.
        QFile lf(test);
        QVERIFY(lf.open(QIODevice::WriteOnly));
        // The same test with every CRLF turned into LF.
        lf.write(bytesOf(again).replace("\r\n", "\n"));
        lf.close();
        // back is removed first, so its absence afterwards shows unpack wrote nothing.
        QFile::remove(back);
        QCOMPARE(run({"unpack", test, "-o", back}), int(kxtool::exitProblems));
        QVERIFY(!QFile::exists(back));
    }

    // The whole tests the authoring guide shows are what pack accepts.
    void guideExamplesPack() {
        QFile guide(QStringLiteral(KONTROLIX_SOURCE_DIR "/docs/authoring.md"));
        QVERIFY(guide.open(QIODevice::ReadOnly));
        // Splitting at every backquote puts each fenced block's info string and body in one part;
        // a part beginning "yaml\ntitle:" is a whole test, and mid(5) drops "yaml\n".
        const QList<QByteArray> parts = guide.readAll().split('`');
        int tests = 0;
        bool percent = false;
        for (const QByteArray& part : parts) {
            if (!part.startsWith("yaml\ntitle:"))
                continue;
            ++tests;
            const testfile::RawTestFile file = packed(part.mid(5));
            if (QTest::currentTestFailed())
                return;
            // At least one guide test must use percentage marks, which read back as txt_5 equal to
            // "test100%".
            percent = percent || readModel(file).header.txt_5 == QStringLiteral("test100%");
        }
        QVERIFY(tests >= 2);
        QVERIFY(percent);
    }

    void demoComesBackByteForByte() {
        // The demo test is read from the build tree, so it must be built before this test runs.
        QFile demo(QStringLiteral(KONTROLIX_BINARY_DIR "/examples/demo/demo.ktx"));
        QVERIFY2(demo.open(QIODevice::ReadOnly), "build the demo first");
        const QByteArray bytes = demo.readAll();
        const testfile::RawReadResult read = testfile::decipherTestFile(bytes);
        const QByteArray source = unpackSource(read.file);
        // The built demo must unpack with no raw escapes and pack back to exactly its bytes.
        QVERIFY(!source.contains("raw:"));
        const kxtool::PackResult again = packSource(source);
        QVERIFY(again.ok());
        QCOMPARE(testfile::encipherTestFile(again.file), bytes);
    }
};

QTEST_GUILESS_MAIN(KxtoolSource)
#include "tst_kxtool_source.moc"
