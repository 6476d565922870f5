// The meaning of task-row cells by type.
#include "core/tasks/option_count.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/picture_name.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"
#include "core/text/codec.h"

#include <QTest>

using namespace kx::tasks;
using kx::text::DecimalSeparator;

// Registers both enums with Qt's meta-type system, so QTest::addColumn and QFETCH can carry them
// as columns of the data-driven tables below.
Q_DECLARE_METATYPE(kx::tasks::RegionCellKind)
Q_DECLARE_METATYPE(kx::tasks::IllustrationKind)

namespace {

const DecimalSeparator point{u'.', u','};

// A row as the reader leaves it: weights never empty.
TaskRow makeRow(QChar letter, const QStringList& cells, const QStringList& weights = {}) {
    // Only the type column, the answer cells and their weights are filled; cells past the given
    // list come out empty through QStringList::value, and every weight defaults to "0".
    TaskRow row;
    row[typeColumn] = QString(letter);
    // Cells are numbered 1 to answerCellCount, and answerColumn and weightColumn map that number
    // to a row column, so the list index is n - 1.
    for (int n = 1; n <= answerCellCount; ++n) {
        row[answerColumn(n)] = cells.value(n - 1);
        row[weightColumn(n)] = weights.value(n - 1, QStringLiteral("0"));
    }
    return row;
}

} // namespace

// Each slot named with _data fills a table, and its partner runs once per row, fetching that row's
// values by column name.
class TstTaskCells : public QObject {
    Q_OBJECT

private slots:
    void cellColumns();
    void typeLetters_data();
    void typeLetters();
    void optionCount_data();
    void optionCount();
    void orderingCells_data();
    void orderingCells();
    void orderCodesOnlyInCellsOneToNine();
    void regions_data();
    void regions();
    void regionEdgesBelongToIt();
    void pictureNames_data();
    void pictureNames();
    void illustrationKinds_data();
    void illustrationKinds();
};

// The twelve answer cells are not contiguous: cells 1–6 lie in columns 2–7 and cells 7–12 in
// columns 17–22, and each weight sits six columns after its cell (2 → 8, 17 → 23).
void TstTaskCells::cellColumns() {
    const int cells[] = {2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 21, 22};
    const int weights[] = {8, 9, 10, 11, 12, 13, 23, 24, 25, 26, 27, 28};
    for (int n = 1; n <= answerCellCount; ++n) {
        QCOMPARE(answerColumn(n), cells[n - 1]);
        QCOMPARE(weightColumn(n), weights[n - 1]);
    }
}

void TstTaskCells::typeLetters_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("cp1251");
    QTest::addColumn<bool>("sum");
    QTest::addColumn<QString>("hint");
    QTest::newRow("а") << QChar(u'а') << 224 << false << "Отметьте единственный правильный ответ";
    QTest::newRow("м") << QChar(u'м') << 236 << true
                       << "Отметьте один или несколько правильных ответов";
    QTest::newRow("к") << QChar(u'к') << 234 << false << "Установите правильную последовательность";
    QTest::newRow("в") << QChar(u'в') << 226 << false
                       << "Щелкните мышью в текстовом поле и введите ответ";
    QTest::newRow("н") << QChar(u'н') << 237 << true
                       << "Для ввода ответа щелкните мышью элемент рисунка";
    QTest::newRow("у") << QChar(u'у') << 243 << false
                       << "Для ввода ответа щелкните мышью элемент рисунка";
    // typeLetters compares against typeHint(...).value_or(QString()), so this row passes whether
    // the type has no hint or an empty one.
    QTest::newRow("с") << QChar(u'с') << 241 << false << QString();
}

void TstTaskCells::typeLetters() {
    QFETCH(QChar, letter);
    QFETCH(int, cp1251);
    QFETCH(QString, hint);
    const std::optional<TaskType> type = typeOfLetter(letter);
    QVERIFY(type);
    QCOMPARE(letterOf(*type), letter);
    // The first byte of the letter's CP1251 form must equal the table value, for example 224 for
    // the row "а".
    QCOMPARE(static_cast<unsigned char>(kx::text::toCp1251(QString(letter)).at(0)), cp1251);
    QTEST(maximumIsSumOfWeights(*type), "sum");
    QCOMPARE(typeHint(*type).value_or(QString()), hint);
    // Only the exact lower-case letter names a type: the upper-case letter gives none, and a cell
    // holding the letter twice is not read as a type either.
    QVERIFY(!typeOfLetter(letter.toUpper()));
    QVERIFY(!typeOfCell(QString(letter) + letter));
}

void TstTaskCells::optionCount_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("gap");
    QTest::newRow("three options") << QChar(u'а') << QStringList{"a", "b", "c"} << 3 << false;
    QTest::newRow("cells 7 and 8 too")
        << QChar(u'а') << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << 8 << false;
    // Cell 2 is empty, so col_Q counts only the two filled cells, and hasOptionGap reports the
    // hole between them.
    QTest::newRow("gap counted, flagged") << QChar(u'м') << QStringList{"a", "", "c"} << 2 << true;
    // In an ordering row, a cell holding only a code, such as "213 ", is a hidden row: last in the
    // list it is neither counted nor a gap, but between items it is flagged as a gap. The
    // single-choice row that follows shows the same cell counted as an ordinary option.
    QTest::newRow("ordering hidden row last")
        << QChar(u'к') << QStringList{"123 a", "2 b", "c", "213 "} << 3 << false;
    QTest::newRow("ordering hidden row between items")
        << QChar(u'к') << QStringList{"123 a", "213 ", "2 b", "c"} << 3 << true;
    QTest::newRow("hidden row only counts for ordering")
        << QChar(u'а') << QStringList{"123 a", "213 "} << 2 << false;
    // A hidden first row leaves two counted items and still flags a gap.
    QTest::newRow("hidden first row leaves a gap")
        << QChar(u'к') << QStringList{"21 ", "12 a", "21 b"} << 2 << true;
}

void TstTaskCells::optionCount() {
    QFETCH(QChar, letter);
    QFETCH(QStringList, cells);
    const TaskRow row = makeRow(letter, cells);
    QTEST(col_Q(row), "count");
    QTEST(hasOptionGap(row), "gap");
}

void TstTaskCells::orderingCells_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("hasCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("hidden");
    // The cell splits at its first blank: what comes before it is the code, and everything after
    // it is the item text, so "21  x" keeps a leading blank in " x". A code with nothing after the
    // blank is a hidden row.
    QTest::newRow("code and item") << "312 Третий шаг" << true << "312"
                                   << "Третий шаг" << false;
    QTest::newRow("hidden row") << "213 " << true << "213"
                                << "" << true;
    // Without any blank there is no code, and the whole cell is item text.
    QTest::newRow("no blank") << "Шаг" << false << ""
                              << "Шаг" << false;
    QTest::newRow("first blank splits") << "1 2 3" << true << "1"
                                        << "2 3" << false;
    QTest::newRow("two blanks") << "21  x" << true << "21"
                                << " x" << false;
}

void TstTaskCells::orderingCells() {
    QFETCH(QString, cell);
    const OrderingCell read = orderingCell(cell);
    QTEST(read.hasCode, "hasCode");
    QTEST(read.code, "code");
    QTEST(read.itemText, "item");
    QTEST(read.hidden, "hidden");
}

// Cell n holds "n%10 item", so cell 9 starts with "9" and cell 10 with "0". Only cells 1 to 9
// yield a code, and a cell without a blank yields none.
void TstTaskCells::orderCodesOnlyInCellsOneToNine() {
    QStringList cells;
    for (int n = 1; n <= 12; ++n)
        cells.append(QStringLiteral("%1 item").arg(n % 10));
    const TaskRow row = makeRow(u'к', cells);
    QCOMPARE(orderCodeOf(row, 9).value_or("none"), QStringLiteral("9"));
    QVERIFY(!orderCodeOf(row, 10));
    QVERIFY(!orderCodeOf(makeRow(u'к', {"Шаг"}), 1));
    // Of the codes tried here, only "312" is accepted; "302", "3a" and the empty string are
    // refused.
    QVERIFY(isValidOrderCode("312"));
    QVERIFY(!isValidOrderCode("302"));
    QVERIFY(!isValidOrderCode("3a"));
    QVERIFY(!isValidOrderCode(""));
}

void TstTaskCells::regions_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<RegionCellKind>("kind");
    QTest::addColumn<QList<int>>("corners");
    QTest::newRow("empty") << "" << RegionCellKind::None << QList<int>{};
    QTest::newRow("one blank") << " " << RegionCellKind::None << QList<int>{};
    QTest::newRow("four numbers") << "10,20,110,80" << RegionCellKind::Region
                                  << QList<int>{10, 20, 110, 80};
    // Blanks around each of the four numbers are allowed.
    QTest::newRow("blanks around numbers")
        << " 10, 20 ,110 ,80 " << RegionCellKind::Region << QList<int>{10, 20, 110, 80};
    QTest::newRow("three numbers") << "10,20,110" << RegionCellKind::Malformed << QList<int>{};
    QTest::newRow("five numbers") << "1,2,3,4,5" << RegionCellKind::Malformed << QList<int>{};
    // Corners must be integers, so a decimal corner makes the whole cell malformed.
    QTest::newRow("decimal") << "1.5,2,3,4" << RegionCellKind::Malformed << QList<int>{};
    QTest::newRow("words") << "левый угол" << RegionCellKind::Malformed << QList<int>{};
    // Unlike the single-blank row, two blanks count as malformed rather than as an empty cell.
    QTest::newRow("two blanks") << "  " << RegionCellKind::Malformed << QList<int>{};
}

void TstTaskCells::regions() {
    QFETCH(QString, cell);
    QFETCH(RegionCellKind, kind);
    QFETCH(QList<int>, corners);
    const RegionCell read = readRegionCell(cell);
    QCOMPARE(read.kind, kind);
    // regionOf yields a value exactly for the cells that readRegionCell classes as Region.
    QCOMPARE(regionOf(cell).has_value(), kind == RegionCellKind::Region);
    if (kind == RegionCellKind::Region)
        QCOMPARE(read.region, (Region{corners[0], corners[1], corners[2], corners[3]}));
    // The same text placed as answer cell 1 of a "у" row must be flagged by isMalformedRegion
    // exactly when readRegionCell calls it malformed.
    const TaskRow row = makeRow(u'у', {cell});
    QCOMPARE(isMalformedRegion(row, 1), kind == RegionCellKind::Malformed);
}

void TstTaskCells::regionEdgesBelongToIt() {
    const Region region{10, 20, 110, 80};
    // Corners are inclusive: (10, 20) and (110, 80) lie inside, while half a unit past the left or
    // the bottom edge lies outside.
    QVERIFY(region.contains(10, 20));
    QVERIFY(region.contains(110, 80));
    QVERIFY(region.contains(50.5, 50.5));
    QVERIFY(!region.contains(9.5, 50));
    QVERIFY(!region.contains(50, 80.5));
    // Picture-points rows use half of the twelve answer cells for regions, picture-click rows use
    // all of them, and single-choice rows use none.
    QCOMPARE(regionCellCount(TaskType::PicturePoints), 6);
    QCOMPARE(regionCellCount(TaskType::PictureClick), 12);
    QCOMPARE(regionCellCount(TaskType::SingleChoice), 0);
}

void TstTaskCells::pictureNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("picture");
    QTest::newRow("five characters") << "a.gif" << true << true;
    // ".gif" alone is refused while "a.gif" passes, so a name needs at least five characters.
    QTest::newRow("four characters") << ".gif" << true << false;
    // The same name is refused when fileExists answers false.
    QTest::newRow("missing file") << "a.gif" << false << false;
    // Endings match regardless of case.
    QTest::newRow("ending in capitals") << "Фото.JPG" << true << true;
    QTest::newRow("jpeg") << "photo.jpeg" << true << true;
    QTest::newRow("every ending") << "a.bmp" << true << true;
    QTest::newRow("not a picture ending") << "photo.png" << true << false;
    // A slash, a question mark and any of the quote kinds below each make the text no picture
    // name.
    QTest::newRow("slash") << "img/a.gif" << true << false;
    QTest::newRow("question mark") << "a?.gif" << true << false;
    QTest::newRow("straight quote") << "\"a\".gif" << true << false;
    QTest::newRow("typographic quotes") << "“a”.gif" << true << false;
    QTest::newRow("guillemets") << "«a».gif" << true << false;
    // 246 + 4 = 250 characters is accepted, and one character more is refused.
    QTest::newRow("250 characters") << QString(246, u'x') + ".ico" << true << true;
    QTest::newRow("251 characters") << QString(247, u'x') + ".ico" << true << false;
}

void TstTaskCells::pictureNames() {
    QFETCH(QString, text);
    QFETCH(bool, exists);
    QStringList asked;
    // The fake logs every name it is asked about and returns the row's exists value.
    const FileExists fileExists = [&](const QString& name) {
        asked.append(name);
        return exists;
    };
    QTEST(namesPicture(text, fileExists), "picture");
    // namesPicture either asks about the file once, with the text unchanged, or does not ask at
    // all, as when the text is already refused by its form.
    QVERIFY(asked.isEmpty() || asked == QStringList{text});
    // Each listed ending after "name." must pass looksLikePictureName; "peg" is among them, which
    // agrees with the accepted ".jpeg" row.
    for (const char* ending : {"gif", "jpg", "peg", "bmp", "cur", "ico", "wmf", "emf", "dib"})
        QVERIFY(looksLikePictureName(QStringLiteral("name.") + QLatin1String(ending)));
}

void TstTaskCells::illustrationKinds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<IllustrationKind>("kind");
    QTest::newRow("none") << "" << IllustrationKind::None;
    QTest::newRow("picture") << "map.jpg" << IllustrationKind::Picture;
    QTest::newRow("mp3") << "song.mp3" << IllustrationKind::Sound;
    // Sound endings match only in lower case, so the upper-case ".MP3" name is classed as a
    // picture.
    QTest::newRow("MP3 is not media") << "SONG.MP3" << IllustrationKind::Picture;
    QTest::newRow("mid") << "tune.mid" << IllustrationKind::Sound;
    QTest::newRow("wav") << "beep.wav" << IllustrationKind::Sound;
    QTest::newRow("mpg") << "clip.mpg" << IllustrationKind::Video;
    QTest::newRow("avi") << "clip.avi" << IllustrationKind::Video;
    QTest::newRow("wmv") << "clip.wmv" << IllustrationKind::Video;
}

void TstTaskCells::illustrationKinds() {
    QFETCH(QString, name);
    QTEST(illustrationKind(name), "kind");
}

// APPLESS means no QCoreApplication is created, so these tests run without an event loop.
QTEST_APPLESS_MAIN(TstTaskCells)
#include "tst_task_cells.moc"
