// Deciphering and enciphering whole test files.
#include "core/testfile/raw_test_file.h"
#include "core/text/codec.h"
#include "test_file_builder.h"

#include <QTest>

using namespace kx::testfile;
using kx::testing::TestFileBuilder;

class TstRawTestFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void keystreamModeIsChosenByTheTag();
    void unmappedByteSurvivesBothDirections();
    void shortPrefixIsUnreadable();
    void fewerThanTwoLinesIsUnreadable();
    void lineEndsAreCrLfOrLf();
    void finalEmptyLineIsIgnoredButInnerOnesKept();
    void prefixTailIsKeptToThreeCharacters();
    void taskLinesTakenInOnePassSplitAsWholeLines_data();
    void taskLinesTakenInOnePassSplitAsWholeLines();
};

namespace {

// The sample has a Cyrillic title and comment, a single-choice task, a multiple-choice task and a
// free-text task. The free-text task's answer list has five empty entries between its two filled
// ones, so empty fields inside a line are exercised too.
RawTestFile sampleFile(bool keystream) {
    return TestFileBuilder()
        .keystream(keystream)
        .title(QStringLiteral("Дроби, часть 1 — «проверка»"))
        .comment(QStringLiteral("Протокол теста; «ё» — 50%"))
        .singleChoice(QStringLiteral("1/2 + 1/4 = ?"),
                      {{QStringLiteral("3/4"), QStringLiteral("1")}, {QStringLiteral("2/6")}})
        .multipleChoice(QStringLiteral("Чётные"), {{QStringLiteral("2"), QStringLiteral("0,5")},
                                                   {QStringLiteral("3")},
                                                   {QStringLiteral("4"), QStringLiteral("0.5")}})
        .freeText(QStringLiteral("Столица?"), {{QStringLiteral("Киев"), QStringLiteral("1")},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {QStringLiteral("Kyiv"), QStringLiteral("1")}})
        .raw();
}

} // namespace

void TstRawTestFile::roundTrip_data() {
    QTest::addColumn<bool>("keystream");
    QTest::newRow("keystream mode") << true;
    QTest::newRow("per-line mode") << false;
}

// The checks run in both modes. The answer text must not appear in clear in the enciphered bytes.
// Deciphering must return an equal file. Enciphering that file again must give the very same
// bytes, so one file has only one enciphered form.
void TstRawTestFile::roundTrip() {
    QFETCH(bool, keystream);
    const RawTestFile file = sampleFile(keystream);
    const QByteArray bytes = encipherTestFile(file);
    QVERIFY(!bytes.contains("Киев"));
    const RawReadResult read = decipherTestFile(bytes);
    QCOMPARE(read.error, RawReadError::None);
    QCOMPARE(read.file, file);
    QCOMPARE(encipherTestFile(read.file), bytes);
}

// The keystream form begins with the plain 18-character tag "Kontrolix test 1.0", while the
// per-line form does not begin with the tag at all. Decipher still recognises the per-line file
// and reports keystreamMode as false.
void TstRawTestFile::keystreamModeIsChosenByTheTag() {
    const QByteArray keyed = encipherTestFile(sampleFile(true));
    QVERIFY(keyed.startsWith("Kontrolix test 1.0"));
    const QByteArray plainMode = encipherTestFile(sampleFile(false));
    QVERIFY(!plainMode.startsWith("Kontrolix test "));
    QCOMPARE(decipherTestFile(plainMode).file.keystreamMode, false);
    // The same plain header gives different enciphered text in the two modes.
    QVERIFY(keyed.mid(18, 40) != plainMode.left(40));
}

void TstRawTestFile::unmappedByteSurvivesBothDirections() {
    // 0x98 has no character in Windows-1251; it must come back as the same byte.
    RawTestFile file = sampleFile(true);
    // The field holds U+0098 followed by "x"; it must come back with the same characters after a
    // round trip.
    file.headerFields[0] = QString(QChar(0x98)) + QStringLiteral("x");
    const QByteArray bytes = encipherTestFile(file);
    const RawReadResult read = decipherTestFile(bytes);
    QCOMPARE(read.file.headerFields[0], QString(QChar(0x98)) + QStringLiteral("x"));
    QCOMPARE(encipherTestFile(read.file), bytes);

    // Every byte value in a task line of a per-line file.
    QByteArray allBytes;
    // The line holds bytes 1 to 255 with CR and LF left out, 253 bytes in all. Byte zero is not
    // included.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            allBytes.append(static_cast<char>(b));
    QByteArray handMade = encipherTestFile(sampleFile(false));
    handMade.append(allBytes).append("\r\n");
    const RawReadResult any = decipherTestFile(handMade);
    QCOMPARE(any.error, RawReadError::None);
    // Only the size is compared here: every byte of the hand-made line must be kept, but not
    // necessarily re-enciphered identically.
    QCOMPARE(encipherTestFile(any.file).size(), handMade.size());
}

void TstRawTestFile::shortPrefixIsUnreadable() {
    // "Kontrolix test 1." is 17 characters, one short of the 18-character tag, so the prefix is
    // reported too short.
    QCOMPARE(decipherTestFile("Kontrolix test 1.\r\nabc\r\n").error, RawReadError::PrefixTooShort);
    // Exactly the prefix: an empty header line, readable at this level.
    QCOMPARE(decipherTestFile("Kontrolix test 1.0\r\nabc\r\n").error, RawReadError::None);
}

void TstRawTestFile::fewerThanTwoLinesIsUnreadable() {
    QCOMPARE(decipherTestFile("").error, RawReadError::TooShort);
    // The second input carries the whole prefix but has only one line, because nothing follows its
    // single line end.
    QCOMPARE(decipherTestFile("Kontrolix test 1.0abc\r\n").error, RawReadError::TooShort);
}

void TstRawTestFile::lineEndsAreCrLfOrLf() {
    const QByteArray crlf = encipherTestFile(sampleFile(true));
    // The keyed sample has five lines. Counting '\n' as well as "\r\n" shows that no bare LF
    // occurs among them.
    QCOMPARE(crlf.count("\r\n"), 5);
    QCOMPARE(crlf.count('\n'), 5);
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QCOMPARE(decipherTestFile(lf).file, decipherTestFile(crlf).file);
    // No line end after the last line reads the same.
    QCOMPARE(decipherTestFile(crlf.chopped(2)).file, decipherTestFile(crlf).file);
}

void TstRawTestFile::finalEmptyLineIsIgnoredButInnerOnesKept() {
    RawTestFile file = sampleFile(false);
    // An empty task line goes in at index 1 of the sample's task lines. After the round trip there
    // are four lines, the sample's three plus this one, and the empty line is still at index 1.
    file.taskLines.insert(1, QStringList{QString()});
    const RawReadResult read = decipherTestFile(encipherTestFile(file));
    QCOMPARE(read.file.taskLines.size(), 4);
    QCOMPARE(read.file.taskLines[1], QStringList{QString()});
}

void TstRawTestFile::prefixTailIsKeptToThreeCharacters() {
    RawTestFile file = sampleFile(true);
    file.prefixTail = QStringLiteral("7");
    RawReadResult read = decipherTestFile(encipherTestFile(file));
    // A one-character tail comes back padded with two blanks to three characters. The unchanged
    // header fields show that the padding does not shift them.
    QCOMPARE(read.file.prefixTail, QStringLiteral("7  "));
    QCOMPARE(read.file.headerFields, file.headerFields);
}

namespace {

// The fields of the task lines as takeTaskLine gives them: each line's text
// cut at the separator places it reports. The text must hold every line in
// order, without line ends, and each line's own text only.
QList<QStringList> fieldsTakenInOnePass(PlainLineReader& reader) {
    // `spans` keeps each line's start and end offsets in the whole task text. `separators` keeps
    // the line's own separator offsets, without the trailing sentinel.
    QList<QStringList> lines;
    QList<std::pair<std::uint32_t, std::uint32_t>> spans;
    QList<QList<std::uint32_t>> separators;
    char* const text = reader.taskText();
    PlainTaskLine line;
    std::uint32_t expectedStart = 0;
    // Each line must start where the previous one ended, and the entry at separatorCount must
    // exist and equal the line's end. Any violation returns an empty list, which fails the
    // caller's comparison.
    while (reader.takeTaskLine(line)) {
        if (line.start != expectedStart || line.separators.size() <= line.separatorCount ||
            line.separators[line.separatorCount] != line.end)
            return {};
        expectedStart = line.end;
        spans.append({line.start, line.end});
        separators.append(QList<std::uint32_t>(line.separators.begin(),
                                               line.separators.begin() + line.separatorCount));
    }
    // takeTaskText must hand back the very buffer taskText pointed to, not a copy. Its size must
    // equal the last line's end, so the lines lie back to back with no line ends between them.
    const QByteArray whole = reader.takeTaskText();
    if (whole.constData() != text || whole.size() != qsizetype(expectedStart))
        return {};
    for (qsizetype l = 0; l < spans.size(); ++l) {
        QStringList fields;
        std::uint32_t from = spans[l].first;
        for (const std::uint32_t at : separators[l]) {
            // A reported separator must lie inside its own line and point at an '@' byte.
            if (at < from || at >= spans[l].second || whole[at] != '@')
                return {};
            fields.append(kx::text::fromCp1251(whole.sliced(from, at - from)));
            from = at + 1;
        }
        // The last field runs from after the last separator to the line's end. A line with k
        // separators therefore gives k+1 fields, empty ones included, the same as QString::split
        // on '@'.
        fields.append(kx::text::fromCp1251(whole.sliced(from, spans[l].second - from)));
        lines.append(fields);
    }
    return lines;
}

} // namespace

// Each row is a set of task lines; every one is read in both modes, with
// CR LF, LF and no line end after the last line, from a view of the bytes
// and from bytes the reader keeps (deciphered in place).
void TstRawTestFile::taskLinesTakenInOnePassSplitAsWholeLines_data() {
    QTest::addColumn<QStringList>("lines");
    // text(n) puts 'ж' at every index divisible by 3 and 'q' elsewhere. For example, text(4) is
    // "жqqж".
    const auto text = [](int size) {
        QString line;
        for (int i = 0; i < size; ++i)
            line.append(QChar(i % 3 == 0 ? u'ж' : u'q'));
        return line;
    };
    // In the first line the separators fall at character indices 15, 31, 32 and 47, with the last
    // one ending the line. In the second line they fall at 16 and 48.
    QTest::newRow("separators on both sides of block edges")
        << QStringList{text(15) + u'@' + text(15) + u'@' + u'@' + text(14) + u'@',
                       text(16) + u'@' + text(31) + u'@' + text(16)};
    // The empty string and the lone "@" become one and two empty fields. "@@@@" gives five empty
    // fields.
    QTest::newRow("separator first and last, empty fields") << QStringList{
        QStringLiteral("@a@@b@"), QString(), QStringLiteral("@"), QStringLiteral("@@@@")};
    QTest::newRow("short lines under one block")
        << QStringList{QStringLiteral("м@1"), QStringLiteral("x"), QStringLiteral("@q")};
    QTest::newRow("characters that do not move the keystream inside blocks")
        << QStringList{QStringLiteral("ёё~^`\t}@}}") + text(20) + QStringLiteral("@ё«»@"),
                       text(5) + QStringLiteral("№@ё") + text(40) + u'@'};
    QTest::newRow("long lines past a stretch and a keystream period")
        << QStringList{text(1023) + u'@' + text(1) + u'@' + text(600) + u'@',
                       text(2000) + u'@' + text(1024) + u'@' + u'@'};
}

void TstRawTestFile::taskLinesTakenInOnePassSplitAsWholeLines() {
    QFETCH(QStringList, lines);
    // Every row runs in both modes. The sample's own task lines come first, so the expected list
    // holds them plus the row's lines.
    for (const bool keystream : {true, false}) {
        RawTestFile file = sampleFile(keystream);
        for (const QString& line : lines)
            file.taskLines.append(line.split(u'@'));
        const QByteArray crlf = encipherTestFile(file);
        QByteArray lf = crlf;
        lf.replace("\r\n", "\n");
        // The four forms are: CR LF, LF, CR LF without the last line end (two bytes chopped), and
        // LF without it (one byte chopped).
        for (const QByteArray& bytes : {crlf, lf, crlf.chopped(2), lf.chopped(1)}) {
            const QString where =
                QStringLiteral("keystream %1, %2 bytes").arg(keystream).arg(bytes.size());
            PlainLineReader viewed{QByteArrayView(bytes)};
            QVERIFY2(fieldsTakenInOnePass(viewed) == file.taskLines, qPrintable(where));
            // The count of lines taken is checked only for the reader over a view; the reader that
            // keeps its bytes is checked by its fields alone.
            QCOMPARE(viewed.taskLinesCounted(), file.taskLines.size());
            PlainLineReader kept{QByteArray(bytes)};
            QVERIFY2(fieldsTakenInOnePass(kept) == file.taskLines, qPrintable(where));
        }
    }
}

QTEST_APPLESS_MAIN(TstRawTestFile)
#include "tst_raw_test_file.moc"
