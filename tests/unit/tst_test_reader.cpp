// Reading a deciphered test file into the test model.
#include "core/testfile/test_reader.h"
#include "test_file_builder.h"

#include <QFile>
#include <QTest>

using namespace kx::testfile;
using kx::testing::Cell;
using kx::testing::TestFileBuilder;
using kx::text::DecimalSeparator;

Q_DECLARE_METATYPE(std::optional<TestReadErrorKind>)

namespace {

// DecimalSeparator holds the user's separator first (Tochka) and the other one second (neTochka),
// so this is a user who writes a point.
const DecimalSeparator point{u'.', u','};
const DecimalSeparator comma{u',', u'.'};

// Leaves TestReadInputs::previous unset, so every call is a first read. The defaults are a point
// user and a start that is not from a slide.
TestReadResult read(const TestFileBuilder& builder, DecimalSeparator separator = point,
                    bool fromSlide = false) {
    TestReadInputs inputs;
    inputs.separator = separator;
    inputs.startedFromSlide = fromSlide;
    return readTestFile(builder.raw(), inputs);
}

TestFileBuilder oneTask() {
    return TestFileBuilder().singleChoice(QStringLiteral("?"),
                                          {{QStringLiteral("a"), QStringLiteral("1")}});
}

// Pads the natural fields of a single-choice task with "9" up to width, then cuts to width. A
// width below the natural size therefore drops trailing fields, and padded lines carry "9" in
// every extra column.
QStringList fieldsOfWidth(int width) {
    QStringList fields = kx::testing::taskFields(u'а', QStringLiteral("q"),
                                                 {{QStringLiteral("x"), QStringLiteral("1")}});
    while (fields.size() < width)
        fields.append(QStringLiteral("9"));
    return fields.mid(0, width);
}

} // namespace

// Each slot pair named X_data/X is a Qt data-driven test. QFETCH and QTEST read the columns of the
// current row.
class TstTestReader : public QObject {
    Q_OBJECT

private slots:
    void thresholds_data();
    void thresholds();
    void headerWidth_data();
    void headerWidth();
    void rangeAndTime();
    void keywordSwitches_data();
    void keywordSwitches();
    void listConditions_data();
    void listConditions();
    void optionFlags_data();
    void optionFlags();
    void slideBlock();
    void tooManySlideRecords();
    void taskLineWidth_data();
    void taskLineWidth();
    void maximumScore_data();
    void maximumScore();
    void weightConversion_data();
    void weightConversion();
    void bytesAndSplitLinesReadAlike();
    void cellsAtBlockEdgesReadAlike_data();
    void cellsAtBlockEdgesReadAlike();
    void damagedTypeLetter();
    void authorLine_data();
    void authorLine();
    void reStartKeepsTaskRows();
    void keystreamPrefixTooShort();
    void tooManyTaskLines();
    void tooManyTaskLinesOutweighAFaultyLine();
    void fileOfLineEndsIsRefusedWithinItsSize();
};

// Both separators are accepted whatever the user's setting: "66,7" is read for a point user and
// "40,5" for a comma user. Three empty fields give 100 for each threshold. Text, or a field that
// is only a separator, refuses the header.
void TstTestReader::thresholds_data() {
    QTest::addColumn<QStringList>("fields"); // header fields 12, 13, 14
    QTest::addColumn<bool>("userPoint");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<float>("porog5");
    QTest::addColumn<float>("porog4");
    QTest::addColumn<float>("porog3");
    const QStringList empty{QString(), QString(), QString()};
    QTest::newRow("empty gives 100") << empty << true << true << 100.f << 100.f << 100.f;
    QTest::newRow("comma, user point")
        << QStringList{"66,7", "5", "40.5"} << true << true << 66.7f << 5.f << 40.5f;
    QTest::newRow("point, user comma")
        << QStringList{"66.7", "5", "40,5"} << false << true << 66.7f << 5.f << 40.5f;
    QTest::newRow("whole numbers")
        << QStringList{"90", "75", "0"} << false << true << 90.f << 75.f << 0.f;
    QTest::newRow("text is unreadable")
        << QStringList{"90", "много", "50"} << true << false << 0.f << 0.f << 0.f;
    QTest::newRow("one-character separator")
        << QStringList{"90", ",", "50"} << true << false << 0.f << 0.f << 0.f;
}

// Porog is indexed by grade, so fields 12, 13 and 14 land in Porog[5], Porog[4] and Porog[3].
void TstTestReader::thresholds() {
    QFETCH(QStringList, fields);
    QFETCH(bool, userPoint);
    QFETCH(bool, readable);
    const TestReadResult result =
        read(oneTask().thresholds(fields[0], fields[1], fields[2]), userPoint ? point : comma);
    QCOMPARE(result.ok(), readable);
    // On refusal only the kind and the line are checked, because the model contents are then not
    // meaningful.
    if (!readable) {
        QCOMPARE(result.error->kind, TestReadErrorKind::Unreadable);
        QCOMPARE(result.error->line, 1);
        return;
    }
    QTEST(result.model.header.Porog[5], "porog5");
    QTEST(result.model.header.Porog[4], "porog4");
    QTEST(result.model.header.Porog[3], "porog3");
}

// Traced from the rows: fewer than 31 fields refuses the header. With 32 fields, a set field 31
// (N_max) is refused unless the start is from a slide. With 33 fields, "20" and "0,05" give N_max
// 20 and N_pmin 0.05 for a point user. A slide start leaves both at 0. Text in either field
// refuses the header.
void TstTestReader::headerWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("field31");
    QTest::addColumn<QString>("field32");
    QTest::addColumn<bool>("fromSlide");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("nMax");
    QTest::addColumn<float>("nPmin");
    QTest::newRow("30 fields") << 30 << ""
                               << "" << false << false << 0 << 0.f;
    QTest::newRow("31 fields") << 31 << ""
                               << "" << false << true << 0 << 0.f;
    QTest::newRow("32 fields") << 32 << "20"
                               << "" << false << false << 0 << 0.f;
    QTest::newRow("32 fields, slide start") << 32 << "20"
                                            << "" << true << true << 0 << 0.f;
    QTest::newRow("33 fields") << 33 << "20"
                               << "0,05" << false << true << 20 << 0.05f;
    QTest::newRow("33 fields, slide start") << 33 << "20"
                                            << "0,05" << true << true << 0 << 0.f;
    QTest::newRow("33 empty fields") << 33 << ""
                                     << "" << false << true << 0 << 0.f;
    QTest::newRow("40 fields") << 40 << "15"
                               << "0.1" << false << true << 15 << 0.1f;
    QTest::newRow("text in field 31") << 33 << "x"
                                      << "0.1" << false << false << 0 << 0.f;
    QTest::newRow("text in field 32") << 33 << "15"
                                      << "x" << false << false << 0 << 0.f;
}

// Starts from oneTask's real header, so only the width and indices 31 and 32 differ between rows.
void TstTestReader::headerWidth() {
    QFETCH(int, width);
    QFETCH(QString, field31);
    QFETCH(QString, field32);
    QFETCH(bool, fromSlide);
    QFETCH(bool, readable);
    QStringList header = oneTask().raw().headerFields;
    header = header.mid(0, width);
    while (header.size() < width)
        header.append(QString());
    // Indices 31 and 32 exist only when the list is longer than that, so each one is set only
    // then.
    if (width > 31)
        header[31] = field31;
    if (width > 32)
        header[32] = field32;
    const TestReadResult result =
        read(oneTask().headerFields(header).option(4, fromSlide ? "050" : ""), point, fromSlide);
    QCOMPARE(result.ok(), readable);
    if (readable) {
        QTEST(result.model.header.N_max, "nMax");
        QTEST(result.model.header.N_pmin, "nPmin");
    } else {
        QCOMPARE(result.error->line, 1);
    }
}

void TstTestReader::rangeAndTime() {
    // Empty fields 15, 16 and 17 fall back to 1. The time "90,5" is read under a point user and
    // copied into both time and time_.
    TestFileBuilder builder = oneTask().header(15, "").header(16, "").header(17, "").time("90,5");
    TestReadResult result = read(builder);
    QVERIFY(result.ok());
    const TestHeader& h = result.model.header;
    QCOMPARE(h.n_1_vop, 1);
    QCOMPARE(h.n_l_vop, 1);
    QCOMPARE(h.col_vop, 1);
    QCOMPARE(h.time, 90.5f);
    QCOMPARE(h.time_, 90.5f);

    // vop_vsego follows the last task number (40), not the size of the range 3..40.
    result = read(oneTask().range(3, 40).count(12));
    QCOMPARE(result.model.header.n_1_vop, 3);
    QCOMPARE(result.model.header.nom_last_vop, 40);
    QCOMPARE(result.model.header.vop_vsego, 40);
    QCOMPARE(result.model.header.N_min, 12);

    QVERIFY(!read(oneTask().time("")).ok());
    QVERIFY(!read(oneTask().header(16, "сорок")).ok());
    // 40000 does not fit a signed 16-bit value (at most 32767), so field 17 refuses the file.
    QVERIFY(!read(oneTask().header(17, "40000")).ok()); // beyond 16 bits
}

// Matching ignores letter case: the all-capitals phrase in "retest, any case" still sets ReTest.
// "печать протокола" alone leaves p_print off. It is only on in "protokol b", where the protocol
// phrase also sets Protokol.
void TstTestReader::keywordSwitches_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("fromSlide");
    QTest::addColumn<bool>("reTest");
    QTest::addColumn<bool>("protokol");
    QTest::addColumn<bool>("print");
    QTest::newRow("none") << "Удачи!" << false << false << false << false;
    QTest::newRow("retest, any case")
        << "С учетом: ДОПОЛНИТЕЛЬНЫЕ условия формирования списка заданий." << false << true << false
        << false;
    QTest::newRow("protokol a") << "ведение протокола тестирования" << false << false << true
                                << false;
    QTest::newRow("protokol b") << "Протокол тестирования и печать протокола" << false << false
                                << true << true;
    QTest::newRow("print alone") << "печать протокола" << false << false << false << false;
    QTest::newRow("slide start ignores all")
        << "Протокол теста, печать протокола" << true << false << false << false;
}

// Every row puts a slide block into option 4 so that the slide-start row reads like a real slide
// start.
void TstTestReader::keywordSwitches() {
    QFETCH(QString, comment);
    QFETCH(bool, fromSlide);
    const TestReadResult result =
        read(oneTask().comment(comment).option(4, "050"), point, fromSlide);
    QVERIFY(result.ok());
    QTEST(result.model.header.ReTest, "reTest");
    QTEST(result.model.header.Protokol, "protokol");
    QTEST(result.model.header.p_print, "print");
}

// The twelve Dop_usl fields form four triples that fill rows 1 to 4 of Usl_vop. Each value is
// checked as Usl_vop[column][row].
void TstTestReader::listConditions_data() {
    QTest::addColumn<QStringList>("dopUsl"); // Dop_usl(1) to (12)
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QList<QList<int>>>("rows"); // rows 1.. that must hold these values
    const QStringList zeros(12, QStringLiteral("0"));
    // Indices are 1-based like Dop_usl, so {10, "-1"} sets list[9].
    auto with = [&](std::initializer_list<std::pair<int, const char*>> values) {
        QStringList list = zeros;
        for (const auto& [index, value] : values)
            list[index - 1] = QString::fromUtf8(value);
        return list;
    };
    // A first value of -1, or all fields empty, gives no condition rows: row 1 stays {0, 0, 0}.
    QTest::newRow("-1: none") << with({{1, "-1"}, {2, "10"}}) << true
                              << QList<QList<int>>{{0, 0, 0}};
    QTest::newRow("empty: none") << QStringList(12) << true << QList<QList<int>>{{0, 0, 0}};
    QTest::newRow("three rows") << with({{1, "1"}, {2, "10"}, {3, "3"}}) << true
                                << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    QTest::newRow("fourth row")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {10, "11"}, {11, "20"}, {12, "2"}}) << true
        << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {11, 20, 2}, {0, 0, 0}};
    // When field 10 is -1, field 11 is a slash-separated list of triples read from row 4 on. Here
    // "/1/20/5/21/40/5" gives rows 4 {1, 20, 5} and 5 {21, 40, 5}, and row 6 stays zero.
    QTest::newRow("list")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {10, "-1"}, {11, "/1/20/5/21/40/5"}}) << true
        << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {1, 20, 5}, {21, 40, 5}, {0, 0, 0}};
    // A single value left over after the last whole triple is dropped. Two left over ("/21/40")
    // refuse the file.
    QTest::newRow("list, one part left over")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {10, "-1"}, {11, "/1/20/5/21/40/5/7"}}) << true
        << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {1, 20, 5}, {21, 40, 5}, {0, 0, 0}};
    QTest::newRow("list, two parts left over")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {10, "-1"}, {11, "/1/20/5/21/40"}}) << false
        << QList<QList<int>>{};
    // Field 10 is "0" here, and the six-character field 11 is neither read as a list nor refused
    // as text, so row 4 stays zero.
    QTest::newRow("list of six characters is no list")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {11, "/1/2/3"}}) << true
        << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    QTest::newRow("text in a condition")
        << with({{1, "1"}, {2, "десять"}, {3, "3"}}) << false << QList<QList<int>>{};
    QTest::newRow("empty number in a condition")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {4, ""}}) << false << QList<QList<int>>{};
    // 248 triples placed from row 4 end at row 251, one past the limit. Chopping one triple (six
    // characters) ends the list at row 250, which is accepted.
    QString longList;
    for (int i = 0; i < 248; ++i)
        longList += QStringLiteral("/1/2/1");
    QTest::newRow("251 condition rows")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {11, longList.toUtf8().constData()}}) << false
        << QList<QList<int>>{};
    longList.chop(6);
    QTest::newRow("250 condition rows")
        << with({{1, "1"}, {2, "10"}, {3, "3"}, {11, longList.toUtf8().constData()}}) << true
        << QList<QList<int>>{{1, 10, 3}, {0, 0, 0}, {0, 0, 0}, {1, 2, 1}};
}

// Only as many rows as the expected list holds are compared. A refused row expects none.
void TstTestReader::listConditions() {
    QFETCH(QStringList, dopUsl);
    QFETCH(bool, readable);
    QFETCH(QList<QList<int>>, rows);
    TestFileBuilder builder = oneTask();
    for (int k = 1; k <= 12; ++k)
        builder.condition(k, dopUsl[k - 1]);
    const TestReadResult result = read(builder);
    QCOMPARE(result.ok(), readable);
    for (int r = 1; r <= rows.size(); ++r)
        for (int k = 0; k < 3; ++k)
            QCOMPARE(result.model.Usl_vop[k][r], rows[r - 1][k]);
    // Only the 250-row case has four expected rows with 1 as the first value of row 4. "three
    // rows" has 0 there and "fourth row" has 11. The check reaches the last allowed row, whose
    // middle value is 2.
    if (readable && rows.size() == 4 && rows[3][0] == 1) // the 250-row list
        QCOMPARE(result.model.Usl_vop[1][250], 2);
}

// The flags come from the sixth to the tenth option fields. Only the exact text "1" turns a flag
// on, so "-1", "true", "01" and "2" all leave flags off. Missing trailing fields read as off.
// Fewer than five fields refuse the options line.
void TstTestReader::optionFlags_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("fromSlide");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QList<bool>>("flags"); // startSignal, Trenag, KorrectBals, Zapret
    QTest::newRow("all off") << QStringList{"0", "", "", "", "", "0", "0", "", "0", "0"} << false
                             << true << QList<bool>{false, false, false, false};
    QTest::newRow("all on") << QStringList{"0", "", "", "", "", "1", "1", "1", "1", "1"} << false
                            << true << QList<bool>{true, true, true, true};
    QTest::newRow("only exactly 1") << QStringList{"0", "", "", "", "", "-1", "true", "", "01", "2"}
                                    << false << true << QList<bool>{false, false, false, false};
    QTest::newRow("five fields") << QStringList{"0", "", "", "", ""} << false << true
                                 << QList<bool>{false, false, false, false};
    QTest::newRow("seven fields") << QStringList{"0", "", "", "", "", "1", "1"} << false << true
                                  << QList<bool>{true, true, false, false};
    QTest::newRow("four fields") << QStringList{"0", "", "", ""} << false << false << QList<bool>{};
    // A slide block in field 5 keeps Zapret off even with "1" in field 10. A slide start does the
    // same but leaves KorrectBals from field 9.
    QTest::newRow("slide block forbids Zapret")
        << QStringList{"0", "", "", "", "050", "0", "0", "", "0", "1"} << false << true
        << QList<bool>{false, false, false, false};
    QTest::newRow("slide start forbids Zapret")
        << QStringList{"0", "", "", "", "", "0", "0", "", "1", "1"} << true << true
        << QList<bool>{false, false, true, false};
}

void TstTestReader::optionFlags() {
    QFETCH(QStringList, options);
    QFETCH(bool, fromSlide);
    QFETCH(bool, readable);
    QFETCH(QList<bool>, flags);
    const TestReadResult result = read(oneTask().optionsFields(options), point, fromSlide);
    QCOMPARE(result.ok(), readable);
    if (!readable) {
        QCOMPARE(result.error->line, 2);
        return;
    }
    const TestOptions& o = result.model.options;
    // ViewCurrentRez is on in every readable row, whatever the fields hold.
    QVERIFY(o.ViewCurrentRez);
    QCOMPARE(QList<bool>({o.startSignal, o.Trenag, o.KorrectBals, o.Zapret}), flags);
}

namespace {

// The title is padded to 40 characters (QString::leftJustified does not cut longer titles). After
// 15 characters of numbers, a full record is 55 characters.
QString slideRecord(const QString& numbers, const QString& title) {
    return numbers + title.leftJustified(40, u' ');
}

} // namespace

// Slide_par is indexed [field][record]. Record 0, field 0 holds the leading "75", fields 1 to 5
// hold the five 3-character numbers and field 6 holds the trimmed title.
void TstTestReader::slideBlock() {
    // Record 1 holds "@" and blanks that cor removes; record 2 is cut short.
    const QString block =
        QStringLiteral("75 ") +
        slideRecord(QStringLiteral("  3 10  1 20@ 7"), QStringLiteral(" Дроби ")) +
        QStringLiteral("012005021040009Часть 2");
    // In record 1 the numbers split as "  3", " 10", "  1", " 20" and "@ 7", which read as 3, 10,
    // 1, 20 and 7.
    const TestReadResult result = read(oneTask().option(4, block));
    QVERIFY(result.ok());
    const TestModel& m = result.model;
    // ppoint keeps the whole option text untouched, blanks and "@" included.
    QCOMPARE(m.options.ppoint, block);
    QCOMPARE(m.slideRecordCount, 2);
    QCOMPARE(m.Slide_par[0][0], QStringLiteral("75"));
    const QStringList first{m.Slide_par[1][1], m.Slide_par[2][1], m.Slide_par[3][1],
                            m.Slide_par[4][1], m.Slide_par[5][1], m.Slide_par[6][1]};
    QCOMPARE(first, QStringList({"3", "10", "1", "20", "7", "Дроби"}));
    const QStringList second{m.Slide_par[1][2], m.Slide_par[2][2], m.Slide_par[3][2],
                             m.Slide_par[4][2], m.Slide_par[5][2], m.Slide_par[6][2]};
    // Record 2 keeps leading zeros, since the numbers stay text. Its title is read even though it
    // is shorter than 40 characters.
    QCOMPARE(second, QStringList({"012", "005", "021", "040", "009", "Часть 2"}));
    QVERIFY(m.Slide_par[7][2].isEmpty());

    // Exactly one full record and nothing after it: one record, not two.
    const TestReadResult single = read(oneTask().option(
        4, QStringLiteral("75 ") + slideRecord(QStringLiteral("001002003004005"), "A")));
    QCOMPARE(single.model.slideRecordCount, 1);
}

void TstTestReader::tooManySlideRecords() {
    QString block = QStringLiteral("75 ");
    for (int j = 0; j < 100; ++j)
        block += slideRecord(QStringLiteral("001002003004005"), QStringLiteral("T"));
    QVERIFY(read(oneTask().option(4, block)).ok());
    block += QStringLiteral("001");
    const TestReadResult result = read(oneTask().option(4, block));
    QVERIFY(!result.ok());
    QCOMPARE(result.error->line, 2);
}

// A task line may have 16 or 17 fields, or 28 and more. 15 fields and 18 to 27 fields are refused.
void TstTestReader::taskLineWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("column17"); // empty unless the line has more than 17 fields
    QTest::newRow("15") << 15 << false << "";
    QTest::newRow("16") << 16 << true << "";
    QTest::newRow("17") << 17 << true << "";
    QTest::newRow("18") << 18 << false << "";
    QTest::newRow("27") << 27 << false << "";
    QTest::newRow("28") << 28 << true << "9";
    QTest::newRow("31") << 31 << true << "9";
}

void TstTestReader::taskLineWidth() {
    QFETCH(int, width);
    QFETCH(bool, readable);
    const TestReadResult result =
        read(oneTask().task(fieldsOfWidth(width)).singleChoice("3", {{"x", "1"}}));
    QCOMPARE(result.ok(), readable);
    if (!readable) {
        QCOMPARE(result.error->kind, TestReadErrorKind::Unreadable);
        QCOMPARE(result.error->line, 4);
        return;
    }
    QCOMPARE(result.model.taskCount(), 3);
    const TaskRow& row = result.model.Tab_vop.row(2);
    QCOMPARE(row[0], QStringLiteral("а"));
    QCOMPARE(row[1], QStringLiteral("q"));
    QCOMPARE(row[2], QStringLiteral("x"));
    QTEST(row[17], "column17");
    // Column 23 holds "0" when the line gives no such field and the padded "9" from 28 fields on.
    QCOMPARE(row[23], QString::fromLatin1(width >= 28 ? "9" : "0"));
}

// Column 29 gets the task's maximum score, worked out from its type letter. For м the weights are
// summed. For а, у, к, в and с the largest weight is taken, never below 0. For н cells 7 to 12
// count as well (1 + 2,5 = 3.5). The result is written with the user's separator, as "0,75" for a
// comma user.
void TstTestReader::maximumScore_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QStringList>("weights"); // cells 1.. in order
    QTest::addColumn<bool>("userPoint");
    QTest::addColumn<QString>("maximum");
    QTest::newRow("multiple: sum")
        << QChar(u'м') << QStringList{"1", "1", "0", "0", "0", "0"} << true << "2";
    QTest::newRow("single: largest")
        << QChar(u'а') << QStringList{"1", "1", "0", "0", "0", "0"} << true << "1";
    QTest::newRow("single: all negative") << QChar(u'а') << QStringList{"-1", "-2"} << true << "0";
    QTest::newRow("multiple: all zero") << QChar(u'м') << QStringList{"0", "", ""} << true << "0";
    QTest::newRow("multiple: mixed separators")
        << QChar(u'м') << QStringList{"0,5", "0.25"} << false << "0,75";
    QTest::newRow("points: cells 7 to 12 count")
        << QChar(u'н') << QStringList{"1", "", "", "", "", "", "2,5"} << true << "3.5";
    QTest::newRow("click: largest of twelve")
        << QChar(u'у') << QStringList{"1", "", "", "", "", "", "", "", "", "", "", "4"} << true
        << "4";
    QTest::newRow("ordering") << QChar(u'к') << QStringList{"3", "1.5"} << false << "3";
    QTest::newRow("free text") << QChar(u'в') << QStringList{"0.5", "2"} << true << "2";
    QTest::newRow("matching") << QChar(u'с') << QStringList{"2", "0", "0"} << true << "2";
}

// Each cell gets the text "c" and one weight. The task is the file's only line, so it is row 1.
void TstTestReader::maximumScore() {
    QFETCH(QChar, letter);
    QFETCH(QStringList, weights);
    QFETCH(bool, userPoint);
    QList<Cell> cells;
    for (const QString& weight : weights)
        cells.append({QStringLiteral("c"), weight});
    const TestReadResult result =
        read(TestFileBuilder().task(kx::testing::taskFields(letter, "q", cells)),
             userPoint ? point : comma);
    QVERIFY(result.ok());
    QTEST(result.model.Tab_vop.cell(1, 29), "maximum");
    // The reader fills these twelve columns even when the line gives fewer cells or empty weights.
    // The two-cell "single: all negative" row is one example.
    for (int column : {8, 9, 10, 11, 12, 13, 23, 24, 25, 26, 27, 28})
        QVERIFY(!result.model.Tab_vop.cell(1, column).isEmpty());
}

// Covers whole, signed, padded, exponent, lone-separator and malformed weights, each under both
// user separators.
void TstTestReader::weightConversion_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<bool>("userPoint");
    for (const char* weight : {"0", "7", "-3", "007", "0,5", "0.5", "-0,25", "12.125", "1e2", " 2 ",
                               "+1", "5.", ",5", "1,2,3", "-", "1 000", "x"}) {
        QTest::addRow("%s, point", weight) << QString::fromLatin1(weight) << true;
        QTest::addRow("%s, comma", weight) << QString::fromLatin1(weight) << false;
    }
}

// The reader converts common weights itself; it must agree with the general
// conversion on every weight, readable or not.
void TstTestReader::weightConversion() {
    QFETCH(QString, weight);
    QFETCH(bool, userPoint);
    const DecimalSeparator separator = userPoint ? point : comma;
    // With a second weight of "-9", the single-choice maximum is the given weight, or 0 when it is
    // negative. For "-3" the expected text is therefore singleText(0).
    const TestFileBuilder builder =
        TestFileBuilder().singleChoice("q", {{"a", weight}, {"b", "-9"}});
    TestReadInputs inputs;
    inputs.separator = separator;
    const TestReadResult result = readTestFile(builder.bytes(), inputs);
    const std::optional<float> expected = kx::text::toSingle(weight, separator);
    // The file must be refused exactly when toSingle cannot read the weight.
    QCOMPARE(result.ok(), expected.has_value());
    if (expected)
        QCOMPARE(result.model.Tab_vop.cell(1, 29),
                 kx::text::singleText(std::max(0.0f, *expected), separator));
}

void TstTestReader::bytesAndSplitLinesReadAlike() {
    TestFileBuilder builder = TestFileBuilder()
                                  .singleChoice("Вопрос «один»", {{"a", "1,5"}, {"b", ""}})
                                  .task(fieldsOfWidth(17))
                                  .task(fieldsOfWidth(30))
                                  .picturePoints("q", "map.gif", {{"1,1,5,5", "0.5"}})
                                  .matching("q", "a;b", "1;2", "11;22");
    // Both user separators, since weights such as "1,5" and "0.5" depend on it.
    for (int separator = 0; separator < 2; ++separator) {
        TestReadInputs inputs;
        inputs.separator = separator ? comma : point;
        const TestReadResult fromBytes = readTestFile(builder.bytes(), inputs);
        const TestReadResult fromRaw = readTestFile(builder.raw(), inputs);
        QVERIFY(fromBytes.ok());
        QVERIFY(fromBytes.model.Tab_vop == fromRaw.model.Tab_vop);
    }
    // Faults are reported alike.
    QStringList bad = fieldsOfWidth(16);
    bad[7] = QStringLiteral("один");
    builder.task(bad).task({QStringLiteral("ж")});
    const TestReadResult fromBytes = readTestFile(builder.bytes(), TestReadInputs{});
    const TestReadResult fromRaw = readTestFile(builder.raw(), TestReadInputs{});
    QVERIFY(fromBytes.error.has_value());
    QCOMPARE(*fromBytes.error, *fromRaw.error);
    QCOMPARE(fromBytes.error->line, 8);
}

// Task lines whose separators fall on the edges of the sixteen-byte blocks
// the reader compares at once, with empty fields first and last.
void TstTestReader::cellsAtBlockEdgesReadAlike_data() {
    QTest::addColumn<QList<QStringList>>("tasks");
    QStringList edges = fieldsOfWidth(16);
    edges[0] = QStringLiteral("аВопрос за краем") + QString(15, u'ж'); // 31 characters
    edges[1] = QString(15, u'x');
    edges[2] = QString();
    QStringList wide = fieldsOfWidth(30);
    // Fields 16 to 29 are then emptied, so the wide line ends in a run of empty fields.
    wide[0] = QStringLiteral("м") + QString(14, u'й'); // 15 characters
    for (int f = 16; f < 30; ++f)
        wide[f] = QString();
    QStringList trailing = fieldsOfWidth(17);
    trailing[0] = QStringLiteral("а");
    // The single type letter and the empty 17th field put separators right at the start and end of
    // the line.
    trailing[16] = QString();
    QTest::newRow("separators at 15, 16, 31 and 32") << QList<QStringList>{edges, edges};
    QTest::newRow("wide line ending in empty fields") << QList<QStringList>{wide, edges};
    QTest::newRow("type letter alone, empty last field") << QList<QStringList>{trailing};
}

void TstTestReader::cellsAtBlockEdgesReadAlike() {
    QFETCH(QList<QStringList>, tasks);
    for (const bool keystream : {true, false}) {
        TestFileBuilder builder = TestFileBuilder().keystream(keystream);
        for (const QStringList& fields : tasks)
            builder.task(fields);
        for (const DecimalSeparator separator : {point, comma}) {
            TestReadInputs inputs;
            inputs.separator = separator;
            const TestReadResult fromBytes = readTestFile(builder.bytes(), inputs);
            const TestReadResult fromRaw = readTestFile(builder.raw(), inputs);
            QVERIFY(fromBytes.ok());
            QCOMPARE(fromBytes.model.taskCount(), int(tasks.size()));
            QVERIFY(fromBytes.model.Tab_vop == fromRaw.model.Tab_vop);
        }
    }
}

// The type letter is the first character of field 0: "xВопрос" starts with a Latin x, which is not
// a type letter.
void TstTestReader::damagedTypeLetter() {
    QStringList fields = fieldsOfWidth(16);
    fields[0] = QStringLiteral("xВопрос");
    TestReadResult result = read(oneTask().task(fields));
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, TestReadErrorKind::DamagedType);
    QCOMPARE(result.error->line, 4);
    // The letter is checked before the width.
    result = read(oneTask().task({QStringLiteral("A")}));
    QCOMPARE(result.error->kind, TestReadErrorKind::DamagedType);
    // Upper-case Cyrillic is not a type letter either.
    fields[0] = QStringLiteral("АВопрос");
    QCOMPARE(read(oneTask().task(fields)).error->kind, TestReadErrorKind::DamagedType);

    // damagedTestMessage is the fixed error-icon message for this fault.
    const kx::ports::Message message = damagedTestMessage();
    QCOMPARE(message.text, QStringLiteral("Файл теста поврежден"));
    QCOMPARE(message.title, QStringLiteral("Проверка целостности теста"));
    QCOMPARE(message.icon, kx::ports::Icon::Error);
}

void TstTestReader::authorLine_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name, school") << "Иванова И.И., школа №5"
                                  << "Иванова И.И.\r\n©   Copyright:  школа №5";
    QTest::newRow("three parts") << "Автор,Школа,2024"
                                 << "Автор\r\n©   Copyright: Школа2024";
    QTest::newRow("no comma") << "Автор"
                              << "Автор";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTestReader::authorLine() {
    QFETCH(QString, author);
    const TestReadResult result = read(oneTask().header(10, author));
    QVERIFY(result.ok());
    QTEST(result.model.header.test_aut, "shown");
}

// Reading again with previous set takes the header from the new bytes but keeps the task rows from
// the previous model.
void TstTestReader::reStartKeepsTaskRows() {
    TestReadResult first = read(oneTask().title("Первый"));
    QVERIFY(first.ok());
    // Column 8 is changed in the model only, so finding it after the re-read shows the rows came
    // from previous.
    first.model.Tab_vop.setCell(1, 8, QStringLiteral("0.5")); // a weight correction since
    first.model.Tab_vop.setCell(1, 29, QStringLiteral("0.5"));

    // The file changed on disk meanwhile: new header, other tasks.
    const TestFileBuilder changed = TestFileBuilder()
                                        .title("Второй")
                                        .header(10, "Автор, школа")
                                        .freeText("q", {{"a", "3"}})
                                        .freeText("q", {{"b", "3"}});
    TestReadInputs inputs;
    inputs.separator = point;
    inputs.previous = &first.model;
    const TestReadResult again = readTestFile(changed.bytes(), inputs);
    QVERIFY(again.ok());
    QCOMPARE(again.model.header.test_name, QStringLiteral("Второй"));
    QCOMPARE(again.model.header.test_aut, QStringLiteral("Автор\r\n©   Copyright:  школа"));
    // The changed file has two free-text tasks, yet one row with type letter а remains, taken from
    // previous.
    QCOMPARE(again.model.taskCount(), 1);
    QCOMPARE(again.model.Tab_vop.cell(1, 8), QStringLiteral("0.5"));
    QCOMPARE(again.model.Tab_vop.cell(1, 0), QStringLiteral("а"));
}

// After the first line only three bytes follow, and the reader refuses them as Unreadable with an
// error text that is not empty.
void TstTestReader::keystreamPrefixTooShort() {
    const TestReadResult result =
        readTestFile(QByteArrayView("Kontrolix test 1\r\nabc\r\n"), TestReadInputs{});
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, TestReadErrorKind::Unreadable);
    QVERIFY(!errorText(*result.error).isEmpty());
}

// maxTaskRows task lines are accepted and one more is refused.
void TstTestReader::tooManyTaskLines() {
    TestFileBuilder builder;
    for (int i = 0; i < maxTaskRows; ++i)
        builder.freeText("q", {{"a", "1"}});
    QVERIFY(read(builder).ok());
    builder.freeText("q", {{"a", "1"}});
    const TestReadResult result = read(builder);
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, TestReadErrorKind::Unreadable);
}

// From the bytes, lines are read as they are deciphered; a file of more
// lines than a test may have is still refused as such, not for the damaged
// line it starts with.
void TstTestReader::tooManyTaskLinesOutweighAFaultyLine() {
    QStringList damaged = fieldsOfWidth(16);
    damaged[0] = QStringLiteral("xВопрос");
    TestFileBuilder builder = TestFileBuilder().task(damaged);
    for (int i = 1; i < maxTaskRows; ++i)
        builder.freeText("q", {{"a", "1"}});
    const TestReadResult full = readTestFile(builder.bytes(), TestReadInputs{});
    QVERIFY(!full.ok());
    QCOMPARE(full.error->kind, TestReadErrorKind::DamagedType);
    QCOMPARE(full.error->line, 3);
    builder.freeText("q", {{"a", "1"}});
    const TestReadResult tooMany = readTestFile(builder.bytes(), TestReadInputs{});
    QVERIFY(!tooMany.ok());
    QCOMPARE(tooMany.error->kind, TestReadErrorKind::Unreadable);
    QVERIFY(tooMany.error->detail.contains(QString::number(maxTaskRows)));
}

namespace {

// The process's peak resident memory in KiB (VmHWM of /proc/self/status).
qint64 peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

} // namespace

// A file of nothing but line ends after a good header is refused for its
// task count without splitting its lines first: reading it holds no more
// memory than the file itself.
void TstTestReader::fileOfLineEndsIsRefusedWithinItsSize() {
    // 24 MiB of line ends. The reader may grow the peak by less than 24576 KiB (ends / 1024), so
    // it cannot copy or split the tail.
    constexpr qsizetype ends = 24 * 1024 * 1024;
    QByteArray bytes = encipherTestFile(oneTask().raw());
    // The file is built before the first measurement, so its own bytes count only in before.
    bytes.append(QByteArray(ends, '\n'));
    const qint64 before = peakResidentKiB();
    // Fails where /proc is missing instead of passing on a -1 baseline.
    QVERIFY(before > 0);
    const TestReadResult result = readTestFile(bytes, TestReadInputs{});
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, TestReadErrorKind::Unreadable);
    QVERIFY(result.error->detail.contains(QString::number(maxTaskRows)));
    // VmHWM is a peak, so a buffer freed before readTestFile returns still counts in the growth.
    const qint64 grownKiB = peakResidentKiB() - before;
    QVERIFY2(grownKiB < ends / 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grownKiB)));
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TstTestReader)
#include "tst_test_reader.moc"
