// The text rules: Windows-1251 at the file boundary, the decimal separator,
// rounding halves to even, single-precision text and the date-time text.
#include "core/text/codec.h"
#include "core/text/datetime.h"
#include "core/text/numbers.h"

#include <QStringDecoder>
#include <QtTest>

using namespace kx::text;

// Checks the text helpers of kx::text one rule per slot. Windows-1251 conversion is checked both
// ways, against Qt's own decoder. The decimal separator is taken from a locale, and numbers are
// read whichever separator the field uses. Rounding sends halves to the even neighbour,
// single-precision values are written as text, and date-time text round-trips. Data-driven slots
// pair an X_data table with X, and the separators are built inline as {Tochka, neTochka}.
class TextRules : public QObject {
    Q_OBJECT
private slots:
    // Every character here has a single-byte code, so byte count equals character count and
    // decoding returns the same string.
    void codecRoundTripsCyrillic() {
        const QString plain = QStringLiteral("Контроликс: тест №1 «Физика» ©");
        const QByteArray bytes = toCp1251(plain);
        QCOMPARE(bytes.size(), plain.size());
        QCOMPARE(static_cast<unsigned char>(bytes.at(0)), 0xCA); // К
        QCOMPARE(fromCp1251(bytes), plain);
    }
    // € has a code (0x88) and 漢 has none, so it becomes "?". The literal is split because "\x88b"
    // would be read as one hex escape.
    void codecMarksUnmappableCharacters() {
        QCOMPARE(toCp1251(QStringLiteral("a€b漢")), QByteArray("a\x88"
                                                               "b?"));
    }

    // Every byte of the upper half decodes as the Unicode library has it (0x98,
    // unassigned, to its own code point) and encodes back to itself.
    void codecKnowsEveryUpperByte() {
        // Qt's windows-1251 decoder is the reference for each of the 128 upper bytes.
        QStringDecoder reference("windows-1251");
        for (int byte = 128; byte < 256; ++byte) {
            const QByteArray one(1, static_cast<char>(byte));
            const QString decoded = fromCp1251(one);
            QCOMPARE(decoded.size(), 1);
            QCOMPARE(decoded, reference.decode(one));
            QCOMPARE(toCp1251(decoded), one);
        }
        QCOMPARE(fromCp1251("\xC0\xB8\x88\x98"), QStringLiteral("Аё€\u0098"));
    }
    // Tochka is the locale's decimal mark and neTochka the other one. Russian and Ukrainian both
    // use a comma.
    void separatorFromLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QChar>("tochka");
        QTest::addColumn<QChar>("neTochka");
        QTest::newRow("english") << "en_US" << QChar(u'.') << QChar(u',');
        QTest::newRow("russian") << "ru_RU" << QChar(u',') << QChar(u'.');
        QTest::newRow("ukrainian") << "uk_UA" << QChar(u',') << QChar(u'.');
    }
    void separatorFromLocale() {
        QFETCH(QString, locale);
        const DecimalSeparator separator = separatorOf(QLocale(locale));
        QTEST(separator.Tochka, "tochka");
        QTEST(separator.neTochka, "neTochka");
    }

    // A field may use either separator whatever Tochka is, and surrounding blanks are allowed.
    // Trailing text, two different separators and values outside float range ("1e39") give no
    // value.
    void singleFromEitherSeparator_data() {
        QTest::addColumn<QChar>("tochka");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<float>("value");
        QTest::newRow("comma user, point field") << QChar(u',') << "75.5" << true << 75.5f;
        QTest::newRow("point user, comma field") << QChar(u'.') << "66,7" << true << 66.7f;
        QTest::newRow("one character") << QChar(u',') << "5" << true << 5.0f;
        QTest::newRow("blanks around") << QChar(u'.') << " 12 " << true << 12.0f;
        QTest::newRow("negative") << QChar(u'.') << "-0,25" << true << -0.25f;
        QTest::newRow("empty") << QChar(u'.') << "" << false << 0.0f;
        QTest::newRow("text") << QChar(u'.') << "abc" << false << 0.0f;
        QTest::newRow("number and text") << QChar(u'.') << "12abc" << false << 0.0f;
        QTest::newRow("two separators") << QChar(u'.') << "1,000.5" << false << 0.0f;
        QTest::newRow("too large") << QChar(u'.') << "1e39" << false << 0.0f;
    }
    void singleFromEitherSeparator() {
        QFETCH(QChar, tochka);
        QFETCH(QString, field);
        QFETCH(bool, readable);
        // neTochka is always the separator that Tochka is not.
        const DecimalSeparator separator{tochka, tochka == u'.' ? u',' : u'.'};
        const auto value = toSingle(field, separator);
        QCOMPARE(value.has_value(), readable);
        if (readable)
            QTEST(*value, "value");
    }

    // A lone "." is left as it is, while a point inside a number becomes the user's comma.
    void normaliseLeavesOneCharacter() {
        const DecimalSeparator comma{u',', u'.'};
        QCOMPARE(normaliseSeparator(QStringLiteral("."), comma), QStringLiteral("."));
        QCOMPARE(normaliseSeparator(QStringLiteral("2.5"), comma), QStringLiteral("2,5"));
    }

    // Halves go to the even neighbour: 85.25 scaled to 852.5 rounds to 852, giving 85.2. 0.745454
    // scaled to 7454.54 is above the half, giving 0.7455.
    void roundingHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0 << 0.0;
        QTest::newRow("1.5") << 1.5 << 0 << 2.0;
        QTest::newRow("2.5") << 2.5 << 0 << 2.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
        QTest::newRow("2.51") << 2.51 << 0 << 3.0;
        QTest::newRow("85.25 to one") << 85.25 << 1 << 85.2;
        QTest::newRow("85.35 to one") << 85.35 << 1 << 85.4; // 853.5: the even neighbour is 854
        QTest::newRow("0.74545 to four") << 0.745454 << 4 << 0.7455;
    }
    void roundingHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value, decimals), rounded);
    }

    // Up to seven significant digits, so 100/3 gives "33,33333". Very large and very small values
    // switch to "1E+08" and "1E-05" form. Only Tochka decides the separator.
    void singleText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QChar>("tochka");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0f << QChar(u',') << "2";
        QTest::newRow("zero") << 0.0f << QChar(u',') << "0";
        QTest::newRow("half comma") << 0.5f << QChar(u',') << "0,5";
        QTest::newRow("half point") << 0.5f << QChar(u'.') << "0.5";
        QTest::newRow("seven digits") << 85.27f << QChar(u',') << "85,27";
        QTest::newRow("a third") << (100.0f / 3.0f) << QChar(u',') << "33,33333";
        QTest::newRow("negative") << -1.25f << QChar(u'.') << "-1.25";
        QTest::newRow("large") << 1234567.0f << QChar(u'.') << "1234567";
        QTest::newRow("huge") << 1.0e8f << QChar(u'.') << "1E+08";
        QTest::newRow("tiny") << 1.0e-5f << QChar(u',') << "1E-05";
    }
    void singleText() {
        QFETCH(float, value);
        QFETCH(QChar, tochka);
        QTEST(kx::text::singleText(value, {tochka, u'.'}), "text");
    }

    // 85.27 scaled to 852.7 rounds to 853, giving "85,3". 0.25 scaled to 2.5 goes to even 2,
    // giving "0.2". Requested decimals are kept, as in "50,0".
    void fixedTextRoundsHalfEven() {
        QCOMPARE(fixedText(85.27, 1, {u',', u'.'}), QStringLiteral("85,3"));
        QCOMPARE(fixedText(0.25, 1, {u'.', u','}), QStringLiteral("0.2"));
        QCOMPARE(fixedText(50.0, 1, {u',', u'.'}), QStringLiteral("50,0"));
    }

    // The text is zero-padded year-month-day and hours:minutes:seconds and parses back to the same
    // moment. A dotted format and an empty string give no value.
    void dateTimeReadsBackExactly() {
        const QDateTime moment(QDate(2026, 12, 1), QTime(9, 5, 7));
        QCOMPARE(dateTimeText(moment), QStringLiteral("2026-12-01 09:05:07"));
        QCOMPARE(parseDateTimeText(dateTimeText(moment)), moment);
        QVERIFY(!parseDateTimeText(QStringLiteral("01.12.2026 9:05")).has_value());
        QVERIFY(!parseDateTimeText(QString()).has_value());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the slots.
QTEST_GUILESS_MAIN(TextRules)
#include "tst_text_rules.moc"
