// The sheet and shared strings of an .xlsx read in one pass: the forms other
// spreadsheet programs write (prefixes, quotes, runs, entities, inline
// strings) come back as they read them, and a broken part is refused.
#include "platform/workbook/sheet_scan.h"

#include <QtTest>

using namespace kx;

namespace {

// Six shared strings, used by index 0 to 5 from the cells' v values: a plain one, two rich-text
// runs that must be joined, a phonetic run that must be left out, entity references both good and
// broken, an empty si, and CDATA.
const std::string strings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"6\">\n"
    "  <si><t>Вопрос</t></si>\n"
    "  <si><r><rPr><b/></rPr><t>Во</t></r><r><t xml:space=\"preserve\">прос 2 </t></r></si>\n"
    "  <si><t>яблоко</t><rPh sb=\"0\" eb=\"1\"><t>ЯБ</t></rPh></si>\n"
    "  <si><t>A &amp; B &lt;c&gt; &#1078;&#x416; &bogus; &amp</t></si>\n"
    "  <si/>\n"
    "  <si><t><![CDATA[<нетэг> & всё]]></t></si>\n"
    "</sst>";

// Exercises the scanner's edge cases: prefixed x: names, single quotes and blanks round '=' in B1,
// a commented-out A1, a self-closing row 5, row 12 before row 11, column AA past Z, and a cell
// inside mergeCells that lies outside sheetData. Row 11's A11 is still read after row 12 was
// passed over, so the scan goes on past a row beyond the limit instead of stopping there.
const std::string sheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
    "<!-- <c r=\"A1\"><v>9</v></c> in a comment -->\n"
    "<x:dimension ref=\"A1:E12\"/>\n"
    "<x:sheetData>\n"
    " <x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c r='B1' t = 's' "
    "><x:v>1</x:v></x:c></x:row>\n"
    " <x:row r=\"2\"><x:c r=\"A2\" t=\"s\" s=\"3\"><x:v>2</x:v></x:c><x:c r=\"B2\" "
    "t=\"s\"><x:v>3</x:v></x:c>\n"
    "   <x:c r=\"C2\" t=\"s\"><x:v>4</x:v></x:c><x:c r=\"D2\" t=\"s\"><x:v>5</x:v></x:c>\n"
    "   <x:c r=\"E2\" t=\"s\"><x:v>99</x:v></x:c></x:row>\n"
    " <x:row r=\"3\"><x:c r=\"A3\"><x:v> 0.75 </x:v></x:c><x:c r=\"B3\" "
    "t=\"n\"><x:v>+15</x:v></x:c>\n"
    "   <x:c r=\"C3\" t=\"str\"><x:v>1</x:v></x:c><x:c r=\"D3\" t=\"b\"><x:v>1</x:v></x:c>\n"
    "   <x:c r=\"E3\" s=\"2\"/><x:c r=\"F3\"><x:v>1e3</x:v></x:c></x:row>\n"
    " <x:row r=\"4\"><x:c r=\"A4\" t=\"inlineStr\"><x:is><x:t>в строке &gt; 1</x:t></x:is></x:c>\n"
    "   <x:c r=\"B4\" t=\"inlineStr\" title=\"a>b\"><x:is><x:r><x:t>два "
    "</x:t></x:r><x:r><x:t>куска</x:t></x:r></x:is></x:c></x:row>\n"
    " <x:row r=\"5\"/>\n"
    " <x:row r=\"12\"><x:c r=\"A12\"><x:v>12</x:v></x:c></x:row>\n"
    " <x:row r=\"11\"><x:c r=\"AA11\"><x:v>1</x:v></x:c><x:c "
    "r=\"A11\"><x:v>11</x:v></x:c></x:row>\n"
    "</x:sheetData>\n"
    "<x:mergeCells><x:c r=\"A6\"><x:v>6</x:v></x:c></x:mergeCells>\n"
    "</x:worksheet>";

} // namespace

// Lets QTest::addColumn and QFETCH carry std::optional<double> as a column type.
Q_DECLARE_METATYPE(std::optional<double>)

class SheetScanTest : public QObject {
    Q_OBJECT
private slots:
    // Rows are given as written in r, and columns count from zero, so B1 is {1, 1} and AA would be
    // column 26; an empty optional means the cell must have no number.
    void cellsComeBackAsWritten_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        const std::optional<double> none;
        QTest::newRow("shared string, prefixed names") << 1 << 0 << "Вопрос" << none;
        QTest::newRow("single quotes, blanks round =") << 1 << 1 << "Вопрос 2 " << none;
        // The rPh run's text must not be appended to the string.
        QTest::newRow("a phonetic hint is not text") << 2 << 0 << "яблоко" << none;
        // The decimal and hex references are expected to decode, while an unknown name and an
        // ampersand without its semicolon stay literal.
        QTest::newRow("entities; broken ones as written")
            << 2 << 1 << "A & B <c> жЖ &bogus; &amp" << none;
        QTest::newRow("an empty shared string") << 2 << 2 << "" << none;
        QTest::newRow("CDATA as it is") << 2 << 3 << "<нетэг> & всё" << none;
        // E2's index 99 lies past the six strings; the cell is still present, with empty text,
        // rather than refusing the sheet.
        QTest::newRow("an index past the strings") << 2 << 4 << "" << none;
        // The text keeps the blanks as written, while the number is parsed with them trimmed.
        QTest::newRow("a number with blanks") << 3 << 0 << " 0.75 " << std::optional(0.75);
        QTest::newRow("a number with its sign") << 3 << 1 << "+15" << std::optional(15.0);
        // t="str" and t="b" cells keep "1" as text but never get a number, even though it would
        // parse.
        QTest::newRow("a formula's text is no number") << 3 << 2 << "1" << none;
        QTest::newRow("a boolean is no number") << 3 << 3 << "1" << none;
        // E3 has a style and no value, yet it still counts as a cell.
        QTest::newRow("an empty formatted cell") << 3 << 4 << "" << none;
        QTest::newRow("an exponent") << 3 << 5 << "1e3" << std::optional(1000.0);
        QTest::newRow("an inline string") << 4 << 0 << "в строке > 1" << none;
        QTest::newRow("inline runs, '>' in a value") << 4 << 1 << "два куска" << none;
        QTest::newRow("rows out of order") << 11 << 0 << "11" << std::optional(11.0);
    }
    // Each data row parses both parts afresh, then looks up one cell by its {row, column} key.
    void cellsComeBackAsWritten() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        platform::SharedStrings shared(strings);
        // The third argument is the last row wanted; a refused sheet gives an empty result, which
        // QVERIFY catches.
        const auto content = platform::readSheet(sheet, shared, 11);
        QVERIFY(content);
        const auto cell = content->cells.find({row, column});
        QVERIFY(cell != content->cells.end());
        QCOMPARE(cell->second.text, text);
        QCOMPARE(cell->second.number, number);
    }

    // Rows past the last asked for, columns past Z, cells outside the sheet
    // data and in comments are not read.
    void onlyTheCellsAskedFor() {
        platform::SharedStrings shared(strings);
        const auto content = platform::readSheet(sheet, shared, 11);
        QVERIFY(content);
        // 16 = 2 (row 1) + 5 (row 2) + 6 (row 3) + 2 (row 4) + 1 (A11); row 12, A6 in mergeCells
        // and AA11 are left out, and the commented A1 must not add a cell.
        QCOMPARE(content->cells.size(), 16u);
        QVERIFY(!content->cells.contains({12, 0}));
        QVERIFY(!content->cells.contains({6, 0}));
        QVERIFY(!content->cells.contains({11, 26}));
    }

    // Each input breaks off or is malformed at a different place: inside an attribute value, in a
    // quote that never closes, in a comment, and in a tag with no name.
    void brokenSheetsAreRefused_data() {
        QTest::addColumn<QString>("xml");
        QTest::newRow("a tag cut off") << "<worksheet><sheetData><row r=\"1\"><c r=\"A1";
        QTest::newRow("an unclosed quote") << "<worksheet><sheetData><row r=\"1>";
        QTest::newRow("an unclosed comment") << "<worksheet><!-- <sheetData>";
        QTest::newRow("an empty tag") << "<worksheet><></worksheet>";
    }
    void brokenSheetsAreRefused() {
        QFETCH(QString, xml);
        // Empty shared strings, so a refusal can come only from the sheet's markup; the row limit
        // of 100 covers every row given.
        platform::SharedStrings none;
        QVERIFY(!platform::readSheet(xml.toStdString(), none, 100));
    }
};

QTEST_GUILESS_MAIN(SheetScanTest)
#include "tst_sheet_scan.moc"
