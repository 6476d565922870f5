// The line cipher: the alphabet, the shift rule, both modes, the keystream
// step and wrap, and the exchange character.
#include "core/cipher/alphabet.h"
#include "core/cipher/line_cipher.h"
#include "core/text/codec.h"

#include <QSet>
#include <QtTest>
#include <algorithm>
#include <random>

using namespace kx::cipher;

namespace {

QByteArray cp1251(const QString& text) {
    return kx::text::toCp1251(text);
}

char lastSymbolChar() {
    return static_cast<char>(alfavit()[lastSymbol]);
}

// Keystream-mode deciphering as the rule states it, one byte after another:
// every alphabet byte takes the next keystream value (1500 wraps to 0) and
// moves back by it; the exchange character is the last symbol; other bytes
// stay. The line comes out reversed.
QByteArray decipherPlainly(QByteArrayView line,
                           const std::array<std::uint8_t, keystreamLast + 1>& gamma,
                           int& position) {
    const auto& letters = alfavit();
    const auto& index = alphabetIndex();
    QByteArray result(line.size(), '\0');
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        unsigned char plain = c;
        if (c == exchangeCharacter) {
            plain = letters[lastSymbol];
        } else if (index[c] >= 0) {
            position = position >= keystreamLast ? 0 : position + 1;
            int k = index[c] - gamma[position];
            if (k < 0)
                k += alphabetSize - 1;
            plain = letters[k];
        }
        result[line.size() - 1 - i] = static_cast<char>(plain);
    }
    return result;
}

// Lines that reach the sixteen-byte path and leave it: mostly alphabet bytes,
// each byte value in turn set among them, and wholly random bytes.
QList<QByteArray> mixedLines() {
    std::mt19937 engine(11);
    const auto& letters = alfavit();
    const auto alphabetLine = [&](qsizetype size) {
        QByteArray line(size, '\0');
        for (char& c : line)
            c = static_cast<char>(letters[engine() % (alphabetSize - 1)]);
        return line;
    };
    QList<QByteArray> lines;
    for (qsizetype size : {0, 1, 15, 16, 17, 31, 32, 33, 300, 1501, 1502, 3100})
        lines.append(alphabetLine(size));
    for (int byte = 0; byte < 256; ++byte) {
        QByteArray line = alphabetLine(48);
        line[16 + byte % 16] = static_cast<char>(byte);
        lines.append(line);
    }
    for (qsizetype size : {1, 15, 16, 17, 64, 1600}) {
        QByteArray line(size, '\0');
        for (char& c : line)
            c = static_cast<char>(engine() % 256);
        lines.append(line);
    }
    return lines;
}

} // namespace

class LineCipherTest : public QObject {
    Q_OBJECT
private slots:
    void alphabetIsComposedAsRequired() {
        const auto& letters = alfavit();
        QSet<unsigned char> distinct(letters.begin(), letters.end());
        QCOMPARE(distinct.size(), alphabetSize);
        for (int i = 1; i <= 79; ++i)
            QVERIFY2(letters[i] != '@', "entries 1 to 79 feed the last-result filler");
        QVERIFY(distinct.contains('@'));
        QVERIFY(!distinct.contains(exchangeCharacter));
        for (const char* group : {"0123456789", "AZaz", " .,"})
            for (const char* c = group; *c; ++c)
                QVERIFY(distinct.contains(static_cast<unsigned char>(*c)));
        for (int c = 0xC0; c <= 0xFF; ++c) // А..я
            QVERIFY(distinct.contains(static_cast<unsigned char>(c)));
        QVERIFY(!distinct.contains(0xA8)); // Ё
        QVERIFY(!distinct.contains(0xB8)); // ё
    }

    void lineShift_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shift");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("two") << 2 << 1;
        QTest::newRow("463") << 463 << 154;
        QTest::newRow("464") << 464 << 55;
        QTest::newRow("465") << 465 << 55;
        QTest::newRow("1000") << 1000 << 133;
    }
    void lineShift() {
        QFETCH(int, length);
        QTEST(kx::cipher::lineShift(length), "shift");
    }

    void perLineShiftsEveryAlphabetCharacter() {
        // Line of 465 characters: every character moves 55 places on.
        LineCipher cipher;
        const QByteArray line(465, '0'); // alfavit entry 0
        const QByteArray enciphered = cipher.cript(line, false);
        QCOMPARE(enciphered, QByteArray(465, static_cast<char>(alfavit()[55])));
        const QByteArray shorter(463, '0');
        QCOMPARE(cipher.cript(shorter, false).at(0), static_cast<char>(alfavit()[154]));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("two characters") << "ab";
        QTest::newRow("header")
            << "Физика 9 класс@Комментарий@Отлично@@Хорошо@@100@80@60@1@40@10@600";
        QTest::newRow("outside alphabet") << "ёЁ~^`\t№";
        QTest::newRow("mixed") << "Ответ: 3,14 (пи) ~ ёлка";
        QTest::newRow("last symbol") << "a}b}}c";
        QTest::newRow("long") << QString(1200, u'ж') + "xyz";
        // Past the keystream's period within one line, with bytes that do
        // not move it, and a tail shorter than the eight read at a time.
        QTest::newRow("past the period") << QStringLiteral("ж~a}0ё").repeated(700) + "xy";
        QTest::newRow("one character") << "0";
        QTest::newRow("one last symbol") << "}";
    }
    void roundTrip() {
        QFETCH(QString, line);
        const QByteArray plain = cp1251(line);
        for (bool keystream : {false, true}) {
            LineCipher writer, reader;
            writer.startKeystream(42);
            reader.startKeystream(42);
            const QByteArray enciphered = writer.cript(plain, keystream);
            QCOMPARE(enciphered.size(), plain.size());
            QCOMPARE(reader.encript(enciphered, keystream), plain);
            QCOMPARE(reader.nomer_gamma(), writer.nomer_gamma());
        }
    }

    void encipheringHidesTheText() {
        LineCipher cipher;
        cipher.startKeystream(10);
        const QByteArray plain = cp1251(QStringLiteral("Правильный ответ"));
        QVERIFY(cipher.cript(plain, true) != plain);
        QVERIFY(cipher.cript(plain, false) != plain);
    }

    void keystreamRunsOnAcrossLines() {
        LineCipher writer, reader;
        writer.startKeystream(7);
        reader.startKeystream(7);
        const QList<QByteArray> lines = {cp1251(QStringLiteral("первая строка")), "second@line",
                                         cp1251(QStringLiteral("третья"))};
        QList<QByteArray> enciphered;
        for (const auto& line : lines)
            enciphered.append(writer.cript(line, true));
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(reader.encript(enciphered[i], true), lines[i]);
        QCOMPARE(reader.nomer_gamma(), 13 + 11 + 6);
    }

    void emptyAndOutsideLinesKeepThePosition() {
        LineCipher cipher;
        cipher.startKeystream(5);
        QCOMPARE(cipher.cript(QByteArray(), true), QByteArray());
        QCOMPARE(cipher.encript(QByteArray(), true), QByteArray());
        const QByteArray outside = cp1251(QStringLiteral("~^`ёЁ"));
        QByteArray reversed = outside;
        std::reverse(reversed.begin(), reversed.end());
        // Enciphering reverses the line; nothing else changes.
        QCOMPARE(cipher.cript(outside, true), reversed);
        QCOMPARE(cipher.encript(reversed, true), outside);
        QCOMPARE(cipher.nomer_gamma(), 0);
    }

    void keystreamWrapsAfter1500Steps() {
        LineCipher cipher;
        cipher.startKeystream(99);
        const auto& gamma = cipher.gamma();
        cipher.cript(QByteArray(1500, '0'), true);
        QCOMPARE(cipher.nomer_gamma(), 1500);
        // Entry 0 is used only after the wrap, then entry 1.
        const QByteArray next = cipher.cript("00", true);
        QCOMPARE(cipher.nomer_gamma(), 1);
        // Enciphering reverses the line: the first substituted character is the last one.
        QCOMPARE(next.at(0), static_cast<char>(alfavit()[gamma[0]]));
        QCOMPARE(next.at(1), static_cast<char>(alfavit()[gamma[1]]));
    }

    void lastSymbolUsesTheExchangeCharacter() {
        for (bool keystream : {false, true}) {
            LineCipher cipher;
            cipher.startKeystream(3);
            const QByteArray plain = QByteArray(1, lastSymbolChar()) + "0";
            const QByteArray enciphered = cipher.cript(plain, keystream);
            // Reversed: "0" first (one keystream step), then the exchange character.
            QCOMPARE(static_cast<unsigned char>(enciphered.at(1)), exchangeCharacter);
            if (keystream) {
                QCOMPARE(cipher.nomer_gamma(), 1);
                QCOMPARE(enciphered.at(0), static_cast<char>(alfavit()[cipher.gamma()[1]]));
            }
            QCOMPARE(cipher.encript(QByteArray(1, static_cast<char>(exchangeCharacter)), keystream),
                     QByteArray(1, lastSymbolChar()));
        }
    }

    // The fast path against the plain rule, line after line so the position
    // carries over and wraps many times, from a fresh keystream and from one
    // a line short of its wrap.
    void keystreamDecipheringFollowsThePlainRule() {
        const QList<QByteArray> lines = mixedLines();
        for (const QByteArray& lead : {QByteArray(), QByteArray(1499, '0')}) {
            LineCipher cipher;
            cipher.startKeystream(77);
            int position = 0;
            QCOMPARE(cipher.encript(lead, true), decipherPlainly(lead, cipher.gamma(), position));
            for (const QByteArray& line : lines) {
                QCOMPARE(cipher.encript(line, true),
                         decipherPlainly(line, cipher.gamma(), position));
                QCOMPARE(cipher.nomer_gamma(), position);
            }
        }
    }

    void keystreamIsFixedForAFile() {
        QCOMPARE(makeKeystream(120), makeKeystream(120));
        QVERIFY(makeKeystream(120) != makeKeystream(121));
        for (auto value : makeKeystream(120))
            QVERIFY(value <= 153);
        // Pinned so that files written by one build open in every other.
        const auto gamma = makeKeystream(40);
        QCOMPARE(QList<int>({gamma[0], gamma[1], gamma[1500]}), pinnedKeystream());
    }

private:
    static QList<int> pinnedKeystream();
};

QList<int> LineCipherTest::pinnedKeystream() {
    return {54, 107, 74};
}

QTEST_GUILESS_MAIN(LineCipherTest)
#include "tst_line_cipher.moc"
