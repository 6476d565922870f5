// The .xlsx reader's scan of the sheet and shared-string parts: the forms of
// cells that Excel, LibreOffice and other writers produce, damaged parts, and
// a whole workbook made by an independent writer (openpyxl) read back.
#include "platform/workbook/utf8_text.h"
#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xlsx_sheet.h"
#include "platform/workbook/xlsx_strings.h"
#include "python_script.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kx;

namespace {

// Each cell as "A1=text", with "#number" when it holds a number.
QStringList cellsOf(const ports::WorkbookContent& content) {
    QStringList cells;
    for (const auto& [position, cell] : content.cells) {
        // position is (row, column) with the column counted from 0, so (3, 1) prints as B3. The
        // "#number" part lets each case tell a number from a text that merely looks like one.
        QString line =
            QChar(u'A' + position.second) + QString::number(position.first) + u'=' + cell.text;
        if (cell.number)
            line += u'#' + QString::number(*cell.number);
        cells << line;
    }
    return cells;
}

// Six items, indexed 0 to 5, although count says 4. The cases below read items 4 and 5, so the
// reader goes by the items present, not by the count.
const QByteArray sharedStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"4\">"
    "<si><t>Вопрос</t></si>"
    "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">жирный </t></r><r><t>и нет</t></r></si>"
    "<si/>"
    "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>"
    "<si><t>a &amp; b\r\nc</t></si>"
    "<si><t></t></si>"
    "</sst>";

// The rows sit between a dimension element and a part after sheetData, so the reader must pick out
// sheetData among other elements.
QByteArray sheetWith(const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:E9\"/><sheetData>" +
           rows + "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

} // namespace

class XlsxReader : public QObject {
    Q_OBJECT
private slots:
    void cellsAsWritersWriteThem_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<quint32>("columns");
        const quint32 all = ports::allWorkbookColumns;
        // Index 9 is past the six items and reads as empty text. The phonetic run under rPh is
        // left out of D2.
        QTest::newRow("shared strings: plain, runs, empty, phonetic hint left out, unknown index")
            << QByteArray(
                   "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v>"
                   "</c><c r=\"C2\" t=\"s\"><v>2</v></c><c r=\"D2\" t=\"s\"><v>3</v></c>"
                   "<c r=\"E2\" t=\"s\"><v>9</v></c></row>")
            << QStringList{"A2=Вопрос", "B2=жирный и нет", "C2=", "D2=漢字", "E2="} << all;
        // The same index used by several cells, across rows, gives the same text every time.
        QTest::newRow("a shared string asked for by several cells")
            << QByteArray(
                   "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c r=\"B3\" t=\"s\"><v>1</v>"
                   "</c><c r=\"C3\" t=\"s\"><v>0</v></c><c r=\"D3\" t=\"s\"><v>1</v></c>"
                   "<c r=\"E3\" t=\"s\"><v>0</v></c></row><row r=\"4\"><c r=\"A4\" t=\"s\">"
                   "<v>1</v></c></row>")
            << QStringList{"A3=жирный и нет", "B3=жирный и нет", "C3=Вопрос",
                           "D3=жирный и нет", "E3=Вопрос",       "A4=жирный и нет"}
            << all;
        // Item 4 has &amp; decoded and CR LF turned into a single line feed. An index too large
        // for any integer and -1 both give empty text without failing the sheet.
        QTest::newRow("shared strings with references and line ends, an empty text, bad indexes")
            << QByteArray(
                   "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c><c r=\"B2\" t=\"s\"><v>5</v>"
                   "</c><c r=\"C2\" t=\"s\"><v>99999999999999999999999</v></c>"
                   "<c r=\"D2\" t=\"s\"><v>-1</v></c><c r=\"E2\" t=\"s\"><v>0</v></c></row>")
            << QStringList{"A2=a & b\nc", "B2=", "C2=", "D2=", "E2=Вопрос"} << all;
        QTest::newRow("inline strings, plain and in runs")
            << QByteArray("<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>один</t></is></c>"
                          "<c r=\"B3\" t=\"inlineStr\"><is><r><t>два </t></r><r><rPr><i/></rPr>"
                          "<t>три</t></r></is></c></row>")
            << QStringList{"A3=один", "B3=два три"} << all;
        // Only untyped cells and cells marked t="n" carry a number. A boolean stays the text 1, a
        // t="str" formula result stays text, and an error code is kept as written. 1E-3 keeps its
        // written form as text, with 0.001 as its number.
        QTest::newRow("numbers, booleans, formula results, errors")
            << QByteArray("<row r=\"4\"><c r=\"A4\"><v>0.75</v></c><c r=\"B4\" t=\"n\"><v>1E-3</v>"
                          "</c><c r=\"C4\" t=\"b\"><v>1</v></c><c r=\"D4\" t=\"str\"><f>A1</f>"
                          "<v>12</v></c><c r=\"E4\" t=\"e\"><v>#DIV/0!</v></c></row>")
            << QStringList{"A4=0.75#0.75", "B4=1E-3#0.001", "C4=1", "D4=12", "E4=#DIV/0!"} << all;
        // Prefixes such as x: are ignored. Numeric references decode, an unknown entity stays
        // literal, CDATA is copied, comments are dropped, and both CR LF and a lone CR become LF.
        QTest::newRow("references, CDATA, line ends, comments and prefixed names")
            << QByteArray("<x:row r=\"5\"><x:c r=\"A5\" t=\"inlineStr\"><x:is><x:t>a&lt;b&amp;"
                          "&#1078;&#x451;&bogus;</x:t></x:is></x:c><c r='B5' t='inlineStr'><is>"
                          "<t>x<![CDATA[<y>]]><!-- no -->\r\nz\r</t></is></c></x:row>")
            << QStringList{"A5=a<b&жё&bogus;", "B5=x<y>\nz\n"} << all;
        // Without r, a row follows the previous one (from 1) and a cell the previous cell (from
        // A). So after C7 comes D7, and the row after 7 is 8.
        QTest::newRow("rows and cells without references follow the ones before")
            << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row r=\"7\"><c r=\"C7\">"
                          "<v>3</v></c><c><v>4</v></c></row><row><c><v>5</v></c></row>")
            << QStringList{"A1=1#1", "B1=2#2", "C7=3#3", "D7=4#4", "A8=5#5"} << all;
        // An unreadable row number, or a cell reference with its digits first, a leading zero or
        // row 0, places nothing. Neither does an unreferenced cell after it. A full reference such
        // as B9 places its cell again.
        QTest::newRow("a reference that cannot be read places no cell after it")
            << QByteArray("<row r=\"x\"><c><v>1</v></c></row><row><c r=\"B9\"><v>2</v></c></row>"
                          "<row r=\"3\"><c r=\"1A\"><v>3</v></c><c><v>4</v></c></row>"
                          "<row r=\"4\"><c r=\"A04\"><v>5</v></c><c r=\"A0\"><v>6</v></c></row>")
            << QStringList{"B9=2#2"} << all;
        // A1, holding only a style, is kept as an empty cell. AA1 is past Z, and row 10 is past
        // the 9 rows passed in, so both are left out.
        QTest::newRow("empty cells are kept; rows past the last, columns past Z are not")
            << QByteArray("<row r=\"1\" spans=\"1:3\"><c r=\"A1\" s=\"2\"/><c r=\"AA1\"><v>5</v>"
                          "</c></row><row r=\"10\"><c r=\"A10\"><v>6</v></c></row>")
            << QStringList{"A1="} << all;
        // 0,5 and 1e999 (beyond double range) stay text with no number. +2 reads as the number 2
        // while its text stays "+2". A cell with no value is empty.
        QTest::newRow("numbers that cannot be read stay text")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><v>0,5</v></c><c r=\"B2\"><v>+2</v></c>"
                          "<c r=\"C2\"><v>1e999</v></c><c r=\"D2\"/></row>")
            << QStringList{"A2=0,5", "B2=+2#2", "C2=1e999", "D2="} << all;
        // Cells are placed by their reference, not by document order, and the later B1 replaces
        // the earlier one.
        QTest::newRow("a cell out of order goes to its place; a cell given twice keeps the later")
            << QByteArray("<row r=\"1\"><c r=\"B1\"><v>1</v></c><c r=\"A1\"><v>2</v></c>"
                          "<c r=\"B1\"><v>3</v></c></row>")
            << QStringList{"A1=2#2", "B1=3#3"} << all;
        // Blanks around = and before >, a > inside a quoted value, a tab before /> and newline
        // indentation do not disturb the scan. The cell with r and t each given twice lands at C2
        // as the number 7.
        QTest::newRow("tags with blanks, '>' in a value, repeated attributes, indentation")
            << QByteArray("\n  <row r=\"2\" r=\"3\" >\n    <c t = \"s\"><v>0</v></c>\n"
                          "    <c r=\"B2\" x=\"a>b\" t=\"inlineStr\"><is><t>b</t></is></c>\n"
                          "    <c r=\"Z9\" r=\"C2\" t=\"s\" t=\"n\"><v>7</v></c>\n"
                          "    <c r=\"D2\"\t/>\n  </row>\n  <row>\n<c><v>1</v></c></row>\n")
            << QStringList{"A2=Вопрос", "B2=b", "C2=7#7", "D2=", "A3=1#1"} << all;
        // Each cell's text is its own written form and its number its own parse. The two long
        // decimals both become 0.1 yet keep their distinct texts. 0.5 followed by an encoded line
        // feed is text only, and the t="str" 0.5 is text.
        QTest::newRow("repeated numbers each read as written")
            << QByteArray("<row r=\"1\"><c r=\"A1\"><v>0.5</v></c><c r=\"B1\"><v>0.5</v></c>"
                          "<c r=\"C1\"><v>1e999</v></c><c r=\"D1\"><v>1e999</v></c>"
                          "<c r=\"E1\" t=\"str\"><v>0.5</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>0.1000000000000000000000000000000000001</v>"
                          "</c><c r=\"B2\"><v>0.1000000000000000000000000000000000002</v></c>"
                          "<c r=\"C2\"><v>0.5&#10;</v></c><c r=\"D2\"><v>0.5</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><v>0.6</v></c><c r=\"B3\"><v>2</v></c>"
                          "<c r=\"C3\"><v>3</v></c><c r=\"D3\"><v>0.5</v></c></row>")
            << QStringList{"A1=0.5#0.5",
                           "B1=0.5#0.5",
                           "C1=1e999",
                           "D1=1e999",
                           "E1=0.5",
                           "A2=0.1000000000000000000000000000000000001#0.1",
                           "B2=0.1000000000000000000000000000000000002#0.1",
                           "C2=0.5\n",
                           "D2=0.5#0.5",
                           "A3=0.6#0.6",
                           "B3=2#2",
                           "C3=3#3",
                           "D3=0.5#0.5"}
            << all;
        // The mask keeps columns 0 and 2, that is A and C. Cells without references still advance
        // the column, so the inline text lands in C and not B, while B and E are dropped.
        QTest::newRow("only the columns asked for, each in its place")
            << QByteArray("<row r=\"2\"><c r=\"A2\"><v>1</v></c><c><v>2</v></c><c t=\"inlineStr\">"
                          "<is><t>три</t></is></c><c r=\"E2\"><v>5</v></c></row>")
            << QStringList{"A2=1#1", "C2=три"}
            << quint32(ports::workbookColumn(0) | ports::workbookColumn(2));
    }
    void cellsAsWritersWriteThem() {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, cells);
        QFETCH(quint32, columns);
        const std::string stringsXml = sharedStrings.toStdString();
        platform::SharedStrings strings(stringsXml);
        const std::string sheet = sheetWith(rows).toStdString();
        // 9 is the last row kept, and columns is a bit mask built with workbookColumn.
        const auto content = platform::readSheetCells(sheet, strings, 9, columns);
        QVERIFY(content);
        QCOMPARE(cellsOf(*content), cells);
    }

    // Texts are decoded as Qt decodes UTF-8, damaged bytes included.
    void utf8AsQtDecodesIt_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ASCII") << QByteArray("Question 12: <b> & 0.5");
        QTest::newRow("Latin and Cyrillic") << QByteArray("Ärger: Вопрос ёж №5");
        QTest::newRow("three and four bytes") << QByteArray("漢字 a \xF0\x9F\x98\x80 b");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFtext");
        QTest::newRow("overlong two bytes") << QByteArray("a\xC0\xAF\xC1\xBF"
                                                          "b");
        QTest::newRow("lone continuation") << QByteArray("a\x80\xBF"
                                                         "b");
        QTest::newRow("cut at the end") << QByteArray("Вопрос\xD0");
        QTest::newRow("lead without continuation") << QByteArray("\xD0"
                                                                 "a\xD0\xD0\x92");
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3);
    }
    void utf8AsQtDecodesIt() {
        QFETCH(QByteArray, utf8);
        // The reader's own decoder must match QString::fromUtf8 on every input, overlong forms,
        // lone continuation bytes, cut leads, a byte order mark and NUL included. Both the text
        // and its length are compared.
        const QString text =
            platform::qStringOfUtf8(std::string_view(utf8.constData(), utf8.size()));
        const QString qt = QString::fromUtf8(utf8);
        QCOMPARE(text, qt);
        QCOMPARE(text.size(), qt.size());
    }

    void sheetsWithoutWholeCellDataAreRefused_data() {
        QTest::addColumn<QByteArray>("sheet");
        // A sheet is refused when sheetData is missing or not closed, or when the bytes are not
        // XML. Without this, such input would look like an empty sheet.
        QTest::newRow("no cell data")
            << QByteArray("<worksheet><dimension ref=\"A1\"/></worksheet>");
        QTest::newRow("cut short")
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
        QTest::newRow("not XML") << QByteArray("PK\x03\x04 rubbish <sheetData");
    }
    void sheetsWithoutWholeCellDataAreRefused() {
        QFETCH(QByteArray, sheet);
        // An empty shared-strings part is accepted; these sheets use no shared strings.
        platform::SharedStrings strings{std::string_view()};
        QVERIFY(
            !platform::readSheetCells(sheet.toStdString(), strings, 9, ports::allWorkbookColumns));
    }

    // <sheetData/> is complete but empty, so it gives a result with no cells rather than a
    // refusal.
    void emptyCellDataIsAnEmptySheet() {
        platform::SharedStrings strings{std::string_view()};
        const auto content = platform::readSheetCells("<worksheet><sheetData/></worksheet>",
                                                      strings, 9, ports::allWorkbookColumns);
        QVERIFY(content && content->cells.empty());
    }

    // openpyxl writes its own parts and relationships, shared strings,
    // booleans, whole and fractional numbers.
    void workbookOfAnotherWriterReadBack() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("other.xlsx"));
        const QString script = QStringLiteral(
            "import sys, openpyxl\n"
            "book = openpyxl.Workbook(); first = book.active; first.title = 'Лист'\n"
            "first['A5'] = 'Начало тестирования:         01.03.2026 10:15:00'\n"
            "first['B10'] = 'Столица <Франции>?'; first['D10'] = 0.5; first['E10'] = True\n"
            "first['B11'] = 'Площадь & круг'; first['D11'] = 1\n"
            "book.save(sys.argv[1])\n");
        // openpyxl writes the workbook in a separate python3 process. Where openpyxl is missing,
        // the test is skipped rather than failed.
        const auto python = testing::runPython(script, {path});
        if (python.missing())
            QSKIP("openpyxl for /usr/bin/python3 is missing");
        QVERIFY2(python.succeeded(), qPrintable(python.output));
        // With 20 as the last row, rows 5, 10 and 11 are all kept. True reads back as the text 1
        // with no number, the runs of blanks in A5 survive, and < and & come back decoded.
        const auto read = platform::readXlsx(path, 20, ports::allWorkbookColumns);
        QVERIFY2(read.content, qPrintable(read.error));
        QCOMPARE(cellsOf(*read.content),
                 (QStringList{"A5=Начало тестирования:         01.03.2026 10:15:00",
                              "B10=Столица <Франции>?", "D10=0.5#0.5", "E10=1",
                              "B11=Площадь & круг", "D11=1#1"}));
    }
};

QTEST_MAIN(XlsxReader)
#include "tst_xlsx_reader.moc"
