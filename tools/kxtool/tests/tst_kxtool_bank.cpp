// Question banks in and out: the GIFT, Aiken and Moodle XML fixtures import
// into tests that pack and check clean, every loss is named, exports read
// back into the same tasks, and bank texts are made fit for a test file.
#include "bank_aiken.h"
#include "bank_chars.h"
#include "bank_final_text.h"
#include "bank_gift.h"
#include "bank_moodle.h"
#include "bank_moodle_parts.h"
#include "bank_moodle_split.h"
#include "bank_text.h"
#include "bank_yaml.h"
#include "commands.h"
#include "source_format.h"
#include "test_check.h"

#include "core/text/codec.h"

#include <QDir>
#include <QFile>
#ifdef KXTOOL_READS_PICTURES
#include <QImage>
#endif
#include <QTemporaryDir>
#include <QtTest>

using namespace kx;
using namespace kx::kxtool;
using namespace Qt::StringLiterals;

namespace {

const QString fixtures = QStringLiteral(KONTROLIX_SOURCE_DIR "/tools/kxtool/tests/bank/");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    int code = 0;
    QString out, err;
};

Run run(const QStringList& arguments) {
    Run r;
    QTextStream out(&r.out), err(&r.err);
    r.code = runCommand(arguments, out, err);
    return r;
}

// The problems `kxtool check` finds in a source, with its pictures beside it.
QStringList checkSource(const QString& path) {
    const PackResult packed = packSource(bytesOf(path));
    QStringList problems;
    for (const SourceError& e : packed.errors)
        problems << errorText(e);
    if (packed.ok())
        for (const CheckProblem& p :
             checkTestFile(testfile::encipherTestFile(packed.file), QFileInfo(path).absolutePath()))
            problems << problemText(p);
    return problems;
}

QStringList lossesOf(const QString& err) {
    QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.section(QStringLiteral(": lost: "), 1);
    return lines;
}

// A task as a person meets it, whatever order the lists were put in: the
// ordering's items in their right order, matching as text pairs.
QString meaning(const BankQuestion& q) {
    QStringList parts{QString::number(int(q.kind)), q.question, q.picture.name};
    for (const BankChoice& c : q.choices)
        parts << c.text + u'=' + weightString(c.weight);
    for (const BankChoice& order : q.orders) {
        QStringList sequence;
        for (const QChar digit : order.text)
            sequence << q.items.value(digit.digitValue() - 1);
        parts << sequence.join(u'>') + u'=' + weightString(order.weight);
    }
    QStringList pairs;
    for (const auto& [left, right] : q.pairs)
        pairs << q.items.value(left - 1) + QStringLiteral("->") + q.right.value(right - 1);
    pairs.sort();
    QStringList right = q.right;
    right.sort();
    for (const BankRegion& r : q.regions)
        parts << QStringLiteral("%1,%2,%3,%4=%5")
                     .arg(r.x1)
                     .arg(r.y1)
                     .arg(r.x2)
                     .arg(r.y2)
                     .arg(weightString(r.weight));
    if (q.kind == BankKind::Matching)
        parts << pairs.join(u';') << right.join(u';') << weightString(q.weight);
    return parts.join(u'|');
}

Bank bankOfSource(const QByteArray& source, const QString& folder = {}) {
    const PackResult packed = packSource(source);
    for (const SourceError& e : packed.errors)
        qWarning().noquote() << errorText(e);
    return testBank(packed.file, folder);
}

} // namespace

class KxtoolBank : public QObject {
    Q_OBJECT

private slots:
    // The character table agrees with the way to the code page and back for
    // every character of the basic plane ("@" and surrogates aside).
    void charTableKnowsWhatTheCodePageWrites() {
        const unsigned char* flags = bankCharFlags();
        for (char32_t u = 0; u < 0x10000; ++u) {
            const QChar c{char16_t(u)};
            if (c == u'@' || c.isSurrogate())
                continue;
            const bool writable = !(flags[u] & NotWritable);
            if (writable != writableInCodePage(QString(c)))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0'))));
        }
    }
    // Found by the fuzz target: an answer of "=" alone between two others.
    void emptyAnswersAreLeftOut() {
        const Bank bank = readGift("Q {~%50%a =~%-100%b}\n\nM {=x -> =y -> z}\n", {});
        QCOMPARE(bank.questions.size(), 1);
        QCOMPARE(meaning(bank.questions.first()), QStringLiteral("0|Q||a=0.5|b=-1"));
        QCOMPARE(bank.losses.first(), QStringLiteral("question 1: an empty answer left out"));
        QVERIFY(packSource(bankSource(bank, {})).ok());
    }

    void giftEveryConstructImports() {
        QTemporaryDir dir;
        const QString yaml = dir.filePath("gift.yaml");
        const Run r = run({"import", fixtures + "every_construct.gift", "-o", yaml});
        QCOMPARE(r.code, int(exitOk));
        QCOMPARE(checkSource(yaml), QStringList());
        QCOMPARE(lossesOf(r.err),
                 QStringList({"question 1 \"Capital\": per-answer feedback",
                              "question 3 \"Weights\": negative weights of a multiple choice (a "
                              "wrong tick already counts as a mistake)",
                              "question 7 \"Number\": tolerance 0.005 dropped: only 3.14 is "
                              "accepted",
                              "question 9 \"Range\": the range 1..5 cannot be checked: answer "
                              "left out",
                              "question 9 \"Range\": no answer the program can check: left out",
                              "question 12 \"Html\": HTML formatting (<b>)",
                              "question 12 \"Html\": general feedback",
                              "question 13 \"Markdown\": markdown formatting",
                              "question 14 \"Essay\": an essay: left out",
                              "question 15 \"Description\": a description without answers: "
                              "left out"}));
        const Bank bank = bankOfSource(bytesOf(yaml), dir.path());
        QStringList seen;
        for (const BankQuestion& q : bank.questions)
            seen << meaning(q);
        QCOMPARE(seen, QStringList({
                           "0|What is the capital of France?||Paris=1|London=0|Rome=0",
                           "0|Which sign is written { } ~ = # : here?||all of them=1|none=0",
                           "1|Which numbers are prime?||2=0.5|3=0.5|4=0",
                           "1|Which numbers are even?||2=1|4=1|3=0",
                           u"0|The Sun is a star.||Верно=1|Неверно=0"_qs,
                           "2|Name the largest ocean.||Pacific=1|the Pacific Ocean=0.5",
                           "2|What is pi to two decimals?||3.14=1|3,14=1",
                           "2|How many sides has a hexagon?||6=1",
                           "4|Match the countries and capitals.||"
                           "Canada->Ottawa;Italy->Rome;Japan->Tokyo|Ottawa;Rome;Tokyo|1",
                           "0|Two plus two is _____ in base ten.||three=0|four=1|five=0",
                           "0|Which flag is shown?|flag.gif|yellow=1|green=0",
                           "0|Which word is bold?||this=1|that=0",
                       }));
        QCOMPARE(bytesOf(dir.filePath("flag.gif")), bytesOf(fixtures + "flag.gif"));
        QVERIFY(bytesOf(yaml).contains("  # category: Maths (tasks 7 to 12)\n"));
        // Each category gives as many tasks as it has, up to the number asked.
        QCOMPARE(
            run({"import", fixtures + "every_construct.gift", "-o", yaml, "--by-category", "7"})
                .code,
            int(exitOk));
        QVERIFY(bytesOf(yaml).contains("conditions:\n  - {first: 1, last: 6, count: 6}\n"
                                       "  - {first: 7, last: 12, count: 6}\n"));
        QCOMPARE(checkSource(yaml), QStringList());
    }

    void moodlePicturesImport() {
        QTemporaryDir dir;
        const QString yaml = dir.filePath("test/moodle.yaml");
        QVERIFY(QDir().mkpath(dir.filePath("test")));
        const Run r = run({"import", fixtures + "pictures.xml", "-o", yaml, "--by-category", "3"});
        QCOMPARE(r.code, int(exitOk));
        QCOMPARE(checkSource(yaml), QStringList());
        QStringList losses = lossesOf(r.err);
#ifndef KXTOOL_READS_PICTURES
        QVERIFY(losses.removeOne(u"question 8 \"Квадраты\": picture markers.png is in a format "
                                 u"the program may not show and this kxtool was built without "
                                 u"picture conversion: kept as it is"_qs));
#endif
        QCOMPARE(losses,
                 QStringList({u"question 1 \"Флаг\": per-answer feedback"_qs,
                              u"question 2 \"Металлы\": negative weights of a multiple choice "
                              u"(a wrong tick already counts as a mistake)"_qs,
                              u"question 5 \"g\": tolerance 0.1 dropped: only 9.8 is accepted"_qs,
                              u"question 8 \"Квадраты\": circle zones left out"_qs,
                              u"question 9 \"Эссе\": the question type \"essay\" cannot be "
                              u"expressed: left out"_qs,
                              u"question 10 \"Описание\": the question type \"description\" "
                              u"cannot be expressed: left out"_qs}));
        // The GIF is kept byte for byte, under a name the program accepts; the
        // PNG of the marker question becomes a BMP of the same size.
        QCOMPARE(bytesOf(dir.filePath("test/flag_one.gif")), bytesOf(fixtures + "flag.gif"));
#ifdef KXTOOL_READS_PICTURES
        const QImage bmp(dir.filePath("test/markers.bmp"), "BMP");
        QCOMPARE(bmp.size(), QSize(200, 150));
        QCOMPARE(bmp.pixelColor(50, 50), QColor(Qt::red));
#endif
        const Bank bank = bankOfSource(bytesOf(yaml), dir.filePath("test"));
        QCOMPARE(bank.questions.size(), 8);
        QCOMPARE(meaning(bank.questions.at(5)),
                 u"4|Соедините величины и единицы.||Работа->джоуль;Сила->ньютон|"
                 u"ватт;джоуль;ньютон|1"_qs);
        QCOMPARE(meaning(bank.questions.at(6)),
                 u"3|Расположите планеты от Солнца.||Меркурий>Венера>Земля>Марс=1"_qs);
        QVERIFY(bank.questions.at(6).items.first() != u"Меркурий"_qs);
        QCOMPARE(meaning(bank.questions.at(7)).section(u'|', 3),
                 QStringLiteral("20,20,80,80=1|120,60,180,120=1"));
        QVERIFY(bytesOf(yaml).contains("conditions:\n  - {first: 1, last: 8, count: 3}\n"));
    }

    // A bank is read a run of questions at a time when it is laid out
    // plainly, and parsed whole otherwise; either way it reads alike.
    // `split`: whether the run-by-run reading takes the layout.
    void moodleLayoutsReadAlike_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("split");
        const QByteArray base = bytesOf(fixtures + "pictures.xml");
        const auto replaced = [&](const char* what, const char* with) {
            return QByteArray(base).replace(what, with);
        };
        QTest::newRow("as exported") << base << true;
        QTest::newRow("comments") << replaced("<question ", "<!-- q --> <question ") << true;
        QTest::newRow("no declaration")
            << base.mid(base.indexOf("<quiz>")).prepend("\xEF\xBB\xBF") << true;
        QTest::newRow("spaced end tags") << replaced("</question>", "</question >") << false;
        QTest::newRow("doctype") << replaced("<quiz>", "<!DOCTYPE quiz><quiz>") << false;
        QTest::newRow("declared code page")
            << replaced("encoding=\"UTF-8\"", "encoding=\"windows-1251\"") << false;
        QTest::newRow("text between") << replaced("</question>", "</question>x") << false;
        QTest::newRow("other element") << replaced("</question>", "</question><info/>") << false;
        // An end tag in CDATA inside a run is the parser's to read.
        QTest::newRow("end tag in cdata")
            << replaced("<single>false</single>",
                        "<single>false</single><hint><![CDATA[</question> x]]></hint>")
            << true;
        // Followed by what looks like a question, the run goes on past it
        // and is parsed as the file has it.
        QTest::newRow("end and start tags in cdata")
            << replaced("<single>false</single>",
                        "<single>false</single><hint><![CDATA[</question><question>]]></hint>")
            << true;
    }

    void moodleLayoutsReadAlike() {
        QFETCH(QByteArray, xml);
        QFETCH(bool, split);
        const Bank expected = readMoodle(bytesOf(fixtures + "pictures.xml"), {});
        QCOMPARE(expected.questions.size(), 8);
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions, expected.questions);
        QCOMPARE(bank.losses, expected.losses);
        int handed = 0;
        QCOMPARE(forEachMoodleQuestion(xml, [&](const pugi::xml_node&) { ++handed; }), split);
        if (split)
            QCOMPARE(handed, 11); // the category with the ten questions
    }

    // A long bank is read in several runs, each cut after an end tag of a
    // question; a cut that falls inside CDATA leaves a run that does not
    // parse, and the whole file is read instead. Either way it reads as the
    // whole file does (a document type before <quiz> makes the reader parse
    // the file whole).
    void longMoodleBanksReadAlike_data() {
        QTest::addColumn<QByteArray>("what");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<bool>("split");
        QTest::newRow("as exported") << QByteArray() << QByteArray() << true;
        // Runs keep the first PCDATA of an element as its value; texts in
        // several pieces must still read as the whole file has them.
        QTest::newRow("texts in pieces")
            << "<text>Синего</text>"_ba
            << "<text>Си<![CDATA[не]]>го<!-- x --> <b>!</b></text>"_ba << true;
        QTest::newRow("cdata first") << "<text>Медь</text>"_ba
                                     << "<text><![CDATA[Ме]]>дь<!-- x -->ь</text>"_ba << true;
        QTest::newRow("element first") << "<text>Железо</text>"_ba
                                       << "<text><b>Жел</b>езо</text>"_ba << true;
        // Mostly CDATA, with an end tag near its end: runs are cut inside it.
        QTest::newRow("end tags in cdata")
            << "</question>"_ba
            << "<hint><![CDATA[" + QByteArray(3000, 'x') + "</question>]]></hint></question>"
            << false;
    }

    void longMoodleBanksReadAlike() {
        QFETCH(QByteArray, what);
        QFETCH(QByteArray, with);
        QFETCH(bool, split);
        const QByteArray base = bytesOf(fixtures + "pictures.xml");
        const qsizetype open = base.indexOf("<quiz>") + 6, close = base.indexOf("</quiz>");
        QByteArray xml = base.left(open);
        constexpr int copies = 120;
        for (int i = 0; i < copies; ++i)
            xml += base.mid(open, close - open);
        xml += base.mid(close);
        if (!what.isEmpty())
            xml.replace(what, with);
        QVERIFY(xml.size() > 4 * 128 * 1024); // several runs

        const Bank bank = readMoodle(xml, {});
        const Bank whole =
            readMoodle(QByteArray(xml).replace("<quiz>", "<!DOCTYPE quiz><quiz>"), {});
        QCOMPARE(whole.questions.size(), 8 * copies);
        QCOMPARE(bank.questions, whole.questions);
        QCOMPARE(bank.losses, whole.losses);
        int handed = 0;
        QCOMPARE(forEachMoodleQuestion(xml, [&](const pugi::xml_node&) { ++handed; }), split);
        if (split)
            QCOMPARE(handed, 11 * copies);
    }

    // The right list of a matching question is put in an order of its own
    // that depends only on its texts, so a bank imported again on another
    // machine or by another version gives the same test.
    void matchingOrderStaysTheSame() {
        const QByteArray xml = R"(<quiz><question type="matching"><name><text>M</text></name>
<questiontext><text>Столицы</text></questiontext>
<subquestion><text>Франция</text><answer><text>Париж</text></answer></subquestion>
<subquestion><text>Германия</text><answer><text>Берлин</text></answer></subquestion>
<subquestion><text>Италия</text><answer><text>Рим</text></answer></subquestion>
<subquestion><text>Испания</text><answer><text>Мадрид</text></answer></subquestion>
</question></quiz>)";
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 1);
        const BankQuestion& q = bank.questions.first();
        // As the first versions of the importer ordered these texts.
        QCOMPARE(q.right, QStringList({u"Париж"_s, u"Рим"_s, u"Мадрид"_s, u"Берлин"_s}));
        QCOMPARE(q.pairs, (QList<std::pair<int, int>>{{1, 1}, {2, 4}, {3, 2}, {4, 3}}));
    }

    // Left items that share a right one point at the same entry of the right
    // list, which holds each text once; a right item with no left one stays
    // in the list as a distractor.
    void matchingRightListHoldsEachTextOnce() {
        const QByteArray xml = R"(<quiz><question type="matching"><name><text>M</text></name>
<questiontext><text>Страны и части света</text></questiontext>
<subquestion><text>Франция</text><answer><text>Европа</text></answer></subquestion>
<subquestion><text>Китай</text><answer><text>Азия</text></answer></subquestion>
<subquestion><text>Италия</text><answer><text>Европа</text></answer></subquestion>
<subquestion><text></text><answer><text>Африка</text></answer></subquestion>
</question></quiz>)";
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 1);
        const BankQuestion& q = bank.questions.first();
        QCOMPARE(q.items, QStringList({u"Франция"_s, u"Китай"_s, u"Италия"_s}));
        QStringList sorted = q.right;
        sorted.sort();
        QCOMPARE(sorted, QStringList({u"Азия"_s, u"Африка"_s, u"Европа"_s}));
        QCOMPARE(q.pairs.size(), 3);
        const auto rightOf = [&](int left) { return q.right.at(q.pairs.at(left).second - 1); };
        QCOMPARE(rightOf(0), u"Европа"_s);
        QCOMPARE(rightOf(1), u"Азия"_s);
        QCOMPARE(rightOf(2), u"Европа"_s);
        QCOMPARE(q.pairs.at(0).first, 1);
        QCOMPARE(q.pairs.at(2).first, 3);
    }

    // Small fields read without building texts where they are plain: the
    // grade of a matching question and the use case of a short answer.
    void moodleGradeAndUseCase_data() {
        QTest::addColumn<QByteArray>("grade");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QByteArray>("usecase");
        QTest::addColumn<bool>("caseLost");
        QTest::newRow("whole") << "2"_ba << 2.0 << "1"_ba << true;
        QTest::newRow("two digits") << "12"_ba << 12.0 << "0"_ba << false;
        QTest::newRow("fraction") << "0.5"_ba << 0.5 << " 1\n"_ba << true;
        QTest::newRow("blanks") << " 3 "_ba << 3.0 << "11"_ba << false;
        QTest::newRow("not a number") << "x"_ba << 0.0
                                      << "\xC2\xA0"
                                         "1"_ba
                                      << true;
    }

    void moodleGradeAndUseCase() {
        QFETCH(QByteArray, grade);
        QFETCH(double, weight);
        QFETCH(QByteArray, usecase);
        QFETCH(bool, caseLost);
        const QByteArray xml =
            "<quiz><question type=\"matching\"><questiontext><text>M</text></questiontext>"
            "<defaultgrade>" +
            grade +
            "</defaultgrade><subquestion><text>a</text><answer><text>b</text></answer>"
            "</subquestion><subquestion><text>c</text><answer><text>d</text></answer>"
            "</subquestion></question><question type=\"shortanswer\"><questiontext><text>S"
            "</text></questiontext><usecase>" +
            usecase +
            "</usecase><answer fraction=\"100\"><text>x</text></answer></question></quiz>";
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 2);
        QCOMPARE(bank.questions.at(0).weight, weight);
        const bool lost = bank.losses.contains(
            u"question 2: case-sensitive answers (letter case is not checked)"_s);
        QCOMPARE(lost, caseLost);
    }

    // The parts of an element are found by their whole names, the first of
    // each name as the parser's own lookup finds it.
    void moodlePartsByWholeNames() {
        QVERIFY(isNamed("text", "text"));
        QVERIFY(!isNamed("texts", "text"));
        QVERIFY(!isNamed("tex", "text"));
        QVERIFY(!isNamed("", "text"));
        const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext><texts>X</texts>"
                               "<text>Q</text><text>R</text></questiontext>"
                               "<answers fraction=\"100\"><text>no</text></answers>"
                               "<answer fraction=\"100\" format=\"plain_text\" format=\"html\">"
                               "<text>a &lt;b&gt;</text><text>c</text></answer>"
                               "<answer fraction=\"0\"><text>d</text></answer></question></quiz>";
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 1);
        const BankQuestion& q = bank.questions.first();
        QCOMPARE(q.question, u"Q"_s);
        QCOMPARE(q.choices, (QList<BankChoice>{{u"a <b>"_s, 1}, {u"d"_s, 0}}));
    }

    // Texts that the one pass cannot take still reach the test cleaned, with
    // their losses, beside texts that it takes.
    void moodleTextsOutsideTheCodePageAreCleaned() {
        const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz><question type="multichoice"><name><text>Знаки</text></name>
<questiontext format="html"><text><![CDATA[<p>2×3 &le; 7, a@b</p>]]></text></questiontext>
<answer fraction="100"><text>π</text></answer><answer fraction="0"><text>Ответ</text></answer>
</question></quiz>)"_ba;
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 1);
        const BankQuestion& q = bank.questions.first();
        QCOMPARE(q.question, u"2x3 <= 7, a(at)b"_qs);
        QCOMPARE(q.choices, (QList<BankChoice>{{u"?"_qs, 1}, {u"Ответ"_qs, 0}}));
        QCOMPARE(bank.losses,
                 QStringList({u"question 1 \"Знаки\": the character \"@\" (it separates the "
                              u"fields) written as \"(at)\""_qs,
                              u"question 1 \"Знаки\": the character \"π\" (U+3C0) has no "
                              u"Windows-1251 form: written as \"?\""_qs}));
    }

    // <single> as Moodle and hand-made banks write it; "false" or "0" make
    // a multiple choice, whatever the blanks and letter case.
    void moodleSingleOrMultiple_data() {
        QTest::addColumn<QByteArray>("single");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("false") << "false"_ba << true;
        QTest::newRow("zero") << "0"_ba << true;
        QTest::newRow("blanks and case") << " \n FaLSE\t"_ba << true;
        QTest::newRow("no-break space") << QByteArray("\xC2\xA0") + "false" << true;
        QTest::newRow("true") << "true"_ba << false;
        QTest::newRow("one") << "1"_ba << false;
        QTest::newRow("falsely") << "falsely"_ba << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void moodleSingleOrMultiple() {
        QFETCH(QByteArray, single);
        QFETCH(bool, multiple);
        const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext><text>Q</text>"
                               "</questiontext><single>" +
                               single +
                               "</single><answer fraction=\"100\"><text>A</text></answer>"
                               "<answer fraction=\"0\"><text>B</text></answer></question></quiz>";
        const Bank bank = readMoodle(xml, {});
        QCOMPARE(bank.questions.size(), 1);
        QCOMPARE(bank.questions.first().kind, multiple ? BankKind::Multiple : BankKind::Single);
    }

    // A file that does not parse gives nothing, even when the questions
    // before the fault were read already.
    void brokenMoodleBankGivesNothing() {
        const QByteArray base = bytesOf(fixtures + "pictures.xml");
        for (const QByteArray& xml :
             {QByteArray(base).replace("</quiz>", ""),
              QByteArray(base).replace("<single>false</single>", "<single>false</singl>"),
              // A document type is read only before the root element.
              QByteArray(base).replace("</question>\n  <question",
                                       "</question><!DOCTYPE quiz>\n  <question")}) {
            const Bank bank = readMoodle(xml, {});
            QCOMPARE(bank.questions.size(), 0);
            QCOMPARE(bank.losses.size(), 1);
            QVERIFY2(bank.losses.first().startsWith("not a readable XML file ("),
                     qPrintable(bank.losses.first()));
        }
    }

    void aikenImportsInEitherEncoding() {
        QTemporaryDir dir;
        const QByteArray utf8 = bytesOf(fixtures + "aiken.txt");
        const QString cp1251 = dir.filePath("aiken1251.txt");
        QFile file(cp1251);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text::toCp1251(QString::fromUtf8(utf8)));
        file.close();
        const Bank fromUtf8 = readAiken(utf8);
        QCOMPARE(fromUtf8.questions.size(), 2);
        QCOMPARE(meaning(fromUtf8.questions.at(0)),
                 u"0|Какой город — столица России?||Санкт-Петербург=0|Москва=1|Казань=0"_qs);
        QCOMPARE(readAiken(bytesOf(cp1251)).questions, fromUtf8.questions);
        const QString yaml = dir.filePath("aiken.yaml");
        const Run r = run({"import", cp1251, "-o", yaml});
        QCOMPARE(r.code, int(exitOk));
        QCOMPARE(r.err, QString());
        QCOMPARE(checkSource(yaml), QStringList());
        // A question whose answer letter names no option is left out, named.
        const Bank broken = readAiken("Q?\nA. a\nB. b\nANSWER: D\n\nQ2\nA. x\nANSWER: A\n");
        QCOMPARE(broken.questions.size(), 1);
        QCOMPARE(broken.losses.first(), QStringLiteral("question 1: the answer D names no option"));
    }

    void formatChosenByContentOrForced() {
        QTemporaryDir dir;
        const QString yaml = dir.filePath("t.yaml");
        // Aiken read as GIFT has no braces: every question is a description.
        const Run forced = run({"import", fixtures + "aiken.txt", "--from", "gift", "-o", yaml});
        QCOMPARE(forced.code, int(exitOk));
        QVERIFY(forced.out.contains("tasks: 0"));
        QCOMPARE(run({"import", fixtures + "aiken.txt", "--from", "csv"}).code, int(exitUsage));
    }

    void strictRefusesAnyLoss() {
        QTemporaryDir dir;
        const QString yaml = dir.filePath("strict.yaml");
        const Run r = run({"import", fixtures + "pictures.xml", "-o", yaml, "--strict"});
        QCOMPARE(r.code, int(exitProblems));
        QVERIFY(r.err.contains(u"error: question 9 \"Эссе\""_qs));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        const QString clean = dir.filePath("clean.yaml");
        QCOMPARE(run({"import", fixtures + "aiken.txt", "-o", clean, "--strict"}).code,
                 int(exitOk));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("task");
        const QList<std::pair<const char*, QByteArray>> tasks = {
            {"single", "{type: single, question: Q1, options: [a, {right: b}, {text: c, "
                       "weight: 0.5}, {text: d, weight: -0.25}]}"},
            {"multiple", "{type: multiple, question: Which, options: [{text: a, weight: 0.5}, "
                         "b, {text: c, weight: 0.5}]}"},
            {"text", "{type: text, question: Name it, answers: [Moscow, {text: Msk, weight: "
                     "0.5}]}"},
            {"matching", "{type: matching, question: Pair, left: [a, b, c], right: [y, z, x], "
                         "pairs: [[1, 3], [2, 1], [3, 2]]}"},
            {"escapes", "{type: single, question: \"a{b}c~d=e#f:g\\\\h\", options: [{right: "
                        "\"=1\"}, \"~2\"]}"},
            {"illustrated", "{type: single, question: Flag, illustration: flag.gif, options: "
                            "[{right: a}, b]}"},
        };
        for (const char* format : {"gift", "moodle"})
            for (const auto& [name, task] : tasks)
                QTest::addRow("%s %s", format, name) << QString::fromLatin1(format) << task;
        QTest::addRow("moodle ordering")
            << "moodle"
            << QByteArray("{type: ordering, question: Order, items: [c, a, b], "
                          "orders: [\"231\"]}");
        QTest::addRow("moodle points")
            << "moodle"
            << QByteArray("{type: points, question: Mark, picture: flag.gif, "
                          "regions: [\"1,2,10,20\", \"20,5,39,29\"]}");
        QTest::addRow("moodle matching weight")
            << "moodle"
            << QByteArray("{type: matching, question: P, left: [a, b], right: [x, "
                          "y, z], pairs: [[1, 2], [2, 3]], weight: 2}");
    }

    void roundTrip() {
        QFETCH(QString, format);
        QFETCH(QByteArray, task);
        const Bank before =
            bankOfSource("time: 60\ntasks:\n  - " + task + "\n", fixtures.chopped(1));
        QCOMPARE(before.questions.size(), 1);
        QStringList lost;
        const QByteArray written =
            format == u"gift" ? writeGift(before, lost) : writeMoodle(before, lost);
        BankReadOptions options;
        QTemporaryDir dir;
        options.folder = fixtures;
        const Bank after =
            format == u"gift" ? readGift(written, options) : readMoodle(written, options);
        if (task.contains("illustration") && format == u"gift")
            QCOMPARE(lost, QStringList("question 1: the picture flag.gif is linked, not embedded: "
                                       "keep it beside the file"));
        else
            QCOMPARE(lost, QStringList());
        QCOMPARE(after.losses, QStringList());
        QCOMPARE(after.questions.size(), 1);
        QCOMPARE(meaning(after.questions.first()), meaning(before.questions.first()));
        QCOMPARE(after.questions.first().picture.bytes, before.questions.first().picture.bytes);
    }

    void exportNamesWhatTheTargetCannotHold() {
        const Bank bank = bankOfSource(R"(time: 60
tasks:
  - {type: ordering, question: O, items: [a, b], orders: ["21", {order: "12", weight: 0.5}]}
  - {type: click, question: C, picture: flag.gif, regions: ["1,1,5,5"]}
  - {type: matching, question: M, left: [a], right: [x, y], pairs: [[1, 1]], weight: 2}
  - {type: single, question: S, illustration: beeps.wav, options: [{right: flag.gif}, b]}
)",
                                       fixtures.chopped(1));
        QCOMPARE(bank.losses,
                 QStringList({"question 4: the sound or video beeps.wav is left out",
                              "question 4: the option picture flag.gif is written as its name"}));
        QStringList gift, moodle;
        const QByteArray giftText = writeGift(bank, gift);
        writeMoodle(bank, moodle);
        QCOMPARE(gift, QStringList({"question 1: GIFT has no ordering or picture task: left out",
                                    "question 2: GIFT has no ordering or picture task: left out",
                                    "question 3: items that match nothing",
                                    "question 3: the task's weight 2"}));
        QCOMPARE(moodle,
                 QStringList({"question 1: orders other than the best one (1 left out)",
                              "question 2: the target has no one-click picture task: left out"}));
        QCOMPARE(giftText, QByteArray("M {=a -> x}\n\nS {=flag.gif ~b}\n\n"));
    }

    void exportCommandFromTestFile() {
        QTemporaryDir dir;
        const QString ktx = dir.filePath("t.ktx");
        QVERIFY(QFile::copy(fixtures + "flag.gif", dir.filePath("flag.gif")));
        QFile test(ktx);
        QVERIFY(test.open(QIODevice::WriteOnly));
        test.write(testfile::encipherTestFile(
            packSource("time: 60\ntasks:\n  - {type: single, question: Q, illustration: "
                       "flag.gif, options: [{right: a}, b]}\n")
                .file));
        test.close();
        const QString xml = dir.filePath("out.xml");
        const Run r = run({"export", ktx, "--to", "moodle", "-o", xml});
        QCOMPARE(r.code, int(exitOk));
        const Bank back = readMoodle(bytesOf(xml), {});
        QCOMPARE(back.questions.size(), 1);
        QCOMPARE(back.questions.first().picture.bytes, bytesOf(fixtures + "flag.gif"));
        QCOMPARE(run({"export", ktx, "--to", "aiken", "-o", xml}).code, int(exitUsage));
        QCOMPARE(run({"export", ktx, "--to", "gift"}).code, int(exitUsage));
    }

    void htmlBecomesOneLine() {
        QStringList lost;
        const HtmlText html =
            htmlToText("<p>One&nbsp;&amp;&#160;two</p><ul><li>a</li><li>b&#x41;</li></ul><br/>"
                       "<img src='x.png'><i>end</i> &bogus; &lt;",
                       lost);
        QCOMPARE(html.text, u"One & two • a • bA end &bogus; <"_qs);
        QCOMPARE(html.pictures, QStringList("x.png"));
        QCOMPARE(lost, QStringList("HTML formatting (<i>)"));
    }

    // Texts without markup take a quicker way; they must come out as the
    // general one makes them: one line, single blanks.
    void plainTextsComeOutSimplified_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("clean") << u"Вопрос номер 1: верно"_qs;
        QTest::newRow("leading") << u" Вопрос"_qs;
        QTest::newRow("trailing") << u"Вопрос "_qs;
        QTest::newRow("doubled") << u"Вопрос  номер"_qs;
        QTest::newRow("tab") << u"Вопрос\tномер"_qs;
        QTest::newRow("line break") << u"Вопрос\nномер"_qs;
        QTest::newRow("no-break space") << u"Вопрос\u00A0номер"_qs;
        QTest::newRow("only blanks") << u"  "_qs;
        QTest::newRow("empty") << QString();
    }

    void plainTextsComeOutSimplified() {
        QFETCH(QString, text);
        QStringList lost;
        QCOMPARE(htmlToText(text, lost).text, text.simplified());
        QCOMPARE(simplifiedText(text), text.simplified());
        QCOMPARE(writableText(text, lost), text.simplified());
        QCOMPARE(lost, QStringList());
    }

    void charactersOutsideTheCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("lost");
        QTest::newRow("kept") << u"Ёж «ой» — №5 €"_qs << u"Ёж «ой» — №5 €"_qs << QString();
        QTest::newRow("table") << u"2×3 ≤ 7 − 1, x²"_qs << "2x3 <= 7 - 1, x2" << QString();
        QTest::newRow("accents") << u"café naïve"_qs << "cafe naive" << QString();
        QTest::newRow("none") << u"π ≈ 3"_qs << "? ~ 3"
                              << u"the character \"π\" (U+3C0) has no Windows-1251 form: "
                                 u"written as \"?\""_qs;
        QTest::newRow("emoji") << u"ok 😀"_qs << "ok ?"
                               << u"the character \"😀\" (U+1F600) has no Windows-1251 form: "
                                  u"written as \"?\""_qs;
        QTest::newRow("at") << "a@b\nc"
                            << "a(at)b c"
                            << "the character \"@\" (it separates the fields) written as \"(at)\"";
    }

    void charactersOutsideTheCodePage() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(QString, lost);
        QStringList found;
        QCOMPARE(writableText(text, found), written);
        QCOMPARE(found, lost.isEmpty() ? QStringList() : QStringList(lost));
    }

    // A Moodle text is made final in one pass where it can be; it must come
    // out as the general way makes it (htmlToText, then writableText), with
    // the same losses, and the texts the pass cannot take must still come
    // out right. `pass`: whether the one pass takes the text.
    void oneTextPassAsTheGeneralWay_data() {
        QTest::addColumn<QByteArray>("xml"); // the content of <text>
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("pass");
        const QByteArray html = "html", plain = "plain_text";
        QTest::newRow("cyrillic") << "Вопрос номер 1: ёЁ №5 € «ой» — верно"_ba << html << true;
        QTest::newRow("empty") << QByteArray() << html << true;
        QTest::newRow("only blanks") << " \n\t "_ba << html << true;
        QTest::newRow("xml entities") << "a &amp;amp; &lt;b&gt; &quot;q&quot;"_ba << html << true;
        QTest::newRow("html entities")
            << "<![CDATA[&amp;&lt;&gt;&quot;&apos; &laquo;x&raquo; &#1046;&#x416;&#X436; &copy;&trade;]]>"_ba
            << html << true;
        QTest::newRow("not entities")
            << "&amp;bogus; &amp;a; &amp;#; &amp;#x; &amp;#12345678; &amp;#x1234567; &amp;&amp; "
               "&amp;#0; &amp;#1114112; &amp;#xD800; &amp;abcdefghijk; &amp;amp"_ba
            << html << true;
        QTest::newRow("entities outside the code page")
            << "1 &amp;minus; 2 &amp;le; 3 &amp;times; 4"_ba << html << false;
        QTest::newRow("entity of @") << "a&amp;#64;b"_ba << html << false;
        QTest::newRow("entity outside the plane") << "a &amp;#128512; b"_ba << html << false;
        QTest::newRow("cdata") << "<![CDATA[<p>Текст &amp; <b>жирный</b></p>]]>"_ba << html << true;
        QTest::newRow("nested tags")
            << "<![CDATA[<div><p>a<b>b<i>c</i></b></p><ul><li>x</li><LI>y</Li></ul><BR/>z</div>]]>"_ba
            << html << true;
        QTest::newRow("style and spans")
            << "<![CDATA[<span style=\"color:red\">x</span><p style='a'>y</p>< /p>]]>"_ba << html
            << true;
        QTest::newRow("comment") << "<![CDATA[a<!-- <b> -->b<!DOCTYPE x>c]]>"_ba << html << true;
        QTest::newRow("odd tags")
            << "<![CDATA[<> < 1> </ p> <?xml v?> <h1>T</h1> <Verylongtagname123456>x]]>"_ba << html
            << true;
        QTest::newRow("unclosed") << "<![CDATA[a > b < c &amp; d < e]]>"_ba << html << true;
        QTest::newRow("entity across a tag") << "<![CDATA[&am<b>p; &#<i>65;]]>"_ba << html << false;
        QTest::newRow("no-break spaces")
            << "a\u00A0\u00A0b&amp;nbsp;c &amp;#160; d\u00A0"_ba << html << true;
        QTest::newRow("line ends") << "a\r\nb\n\nc\t d&#13;&#10;e&amp;#10;f"_ba << html << true;
        QTest::newRow("other white space") << "a\u2009b\u3000c\u0085d"_ba << html << true;
        QTest::newRow("cyrillic before А") << "Ѐто Ѝ"_ba << html << false;
        QTest::newRow("cyrillic after я") << "ѐ ї Ґ"_ba << html << false;
        QTest::newRow("soft hyphen") << "на\u00ADпиши"_ba << html << false;
        QTest::newRow("soft hyphen entity") << "<![CDATA[<p>&shy;x</p>]]>"_ba << html << false;
        QTest::newRow("outside the code page") << "π ≈ 3, café, 2×3 ≤ 7"_ba << html << false;
        QTest::newRow("emoji") << "ok 😀"_ba << html << false;
        QTest::newRow("at") << "mail a@b"_ba << html << false;
        QTest::newRow("not utf-8")
            << "a\xC3\x28 \xE0\x80\x80 \xED\xA0\x80 \xFF"_ba << html << false;
        // Each bad pair alone: the rest of the text would pass.
        QTest::newRow("cyrillic lead, no continuation") << "да\xD0\xC0"_ba << html << false;
        QTest::newRow("cyrillic lead, ascii after") << "да\xD1\x7F"_ba << html << false;
        QTest::newRow("picture") << "<![CDATA[<p>a<img src=\"x.png\"></p>]]>"_ba << html << false;
        QTest::newRow("pieces") << "a<![CDATA[<b>]]>c<!-- x -->d"_ba << html << false;
        QTest::newRow("plain") << "Ответ &lt;b&gt; &amp;amp; x"_ba << plain << true;
        QTest::newRow("plain blanks") << "a  b"_ba << plain << false;
        QTest::newRow("plain edge blank") << " a"_ba << plain << false;
        QTest::newRow("plain trailing blank") << "a "_ba << plain << false;
        QTest::newRow("plain line end") << "a\nb"_ba << plain << false;
        QTest::newRow("plain no-break space") << "a\u00A0b"_ba << plain << false;
    }

    void oneTextPassAsTheGeneralWay() {
        QFETCH(QByteArray, xml);
        QFETCH(QByteArray, format);
        QFETCH(bool, pass);
        pugi::xml_document doc;
        const QByteArray answer =
            "<answer format=\"" + format + "\"><text>" + xml + "</text></answer>";
        QVERIFY(doc.load_buffer(answer.constData(), size_t(answer.size())));
        const pugi::xml_node node = doc.child("answer");

        QStringList lostBefore;
        const QString raw = xmlText(node.child("text"));
        const QString general =
            writableText(format == "html" ? htmlToText(raw, lostBefore).text : raw, lostBefore);

        QStringList lost;
        TextBlock texts;
        const QString read = writableText(moodleText(node, lost, texts).text, lost);
        QCOMPARE(read, general);
        QCOMPARE(lost, lostBefore);

        QStringList passLost;
        const auto piece = xmlPiece(node.child("text"));
        const auto once =
            piece ? finalText(*piece, format == "html" ? TextForm::Html : TextForm::Plain, passLost)
                  : std::nullopt;
        QCOMPARE(once.has_value(), pass);
        if (once) {
            QCOMPARE(*once, general);
            QCOMPARE(passLost, lostBefore);
        } else {
            QCOMPARE(passLost, QStringList());
        }

        // Written into a shared block, the pass gives the same, and a text
        // that takes the general way leaves the block's room for the next.
        QStringList blockLost;
        const auto shared =
            piece ? finalText(*piece, format == "html" ? TextForm::Html : TextForm::Plain,
                              blockLost, texts)
                  : std::nullopt;
        QCOMPARE(shared, once);
        QCOMPARE(blockLost, passLost);
        const auto next = finalText("next", TextForm::Plain, blockLost, texts);
        QCOMPARE(next, std::optional<QString>(u"next"_s));
    }

    // A text is read up to its end and no further: a view that stops inside a
    // letter, with the letter's second byte right after it, is not read as the
    // whole letter, and a last byte of its own is still written.
    void oneTextPassStopsAtTheEndOfItsBytes() {
        const std::string_view bytes = "Да я"; // "я" is D1 8F
        for (const TextForm form : {TextForm::Html, TextForm::Plain}) {
            QStringList lost;
            QCOMPARE(finalText(bytes, form, lost), std::optional<QString>(u"Да я"_s));
            QCOMPARE(finalText(bytes.substr(0, bytes.size() - 1), form, lost), std::nullopt);
            QCOMPARE(finalText(bytes.substr(0, 1), form, lost), std::nullopt);
            QCOMPARE(finalText("Да 1", form, lost), std::optional<QString>(u"Да 1"_s));
            QCOMPARE(finalText("1", form, lost), std::optional<QString>(u"1"_s));
            QCOMPARE(lost, QStringList());
        }
    }

    // Texts written side by side into one block stay texts of their own:
    // each reads as written, ends with the zero a QString keeps, and a change
    // to one leaves the others as they were.
    void blockTextsStandOnTheirOwn() {
        QStringList lost;
        QList<QString> read;
        {
            TextBlock texts;
            for (const char* text : {"Столица Франции", "", "Рим", "<p>Париж</p>"}) {
                // A text that takes the general way leaves what it wrote
                // behind in the room the next text is written into.
                QVERIFY(!finalText("Берлин и Мадрид  ", TextForm::Plain, lost, texts));
                read << *finalText(text, TextForm::Html, lost, texts);
            }
        }
        QCOMPARE(read, (QStringList{u"Столица Франции"_s, u""_s, u"Рим"_s, u"Париж"_s}));
        QCOMPARE(read.at(0).data_ptr().d, read.at(2).data_ptr().d);
        for (const QString& text : read)
            QCOMPARE(text.utf16()[text.size()], u'\0');
        read[2] += u" и Милан";
        read[0].replace(u'Ф', u'ф');
        QCOMPARE(read, (QStringList{u"Столица франции"_s, u""_s, u"Рим и Милан"_s, u"Париж"_s}));
        QVERIFY(read.at(2).data_ptr().d != read.at(3).data_ptr().d);
    }

    // A block counts exactly the texts that still hold it once it is full or
    // its writer is gone, so that it is freed with the last of them; texts
    // too long to share a block take an allocation of their own.
    void blocksAreHeldByTheirTexts() {
        QStringList lost;
        QList<QString> kept;
        const QByteArray word(100, 'a');
        const QByteArray longText(40000, 'b'); // longer than a block
        QString alone;
        {
            TextBlock texts;
            for (int i = 0; i < 1000; ++i) {
                const QString text = *finalText(word.constData(), TextForm::Plain, lost, texts);
                if (i % 3 == 0)
                    kept << text;
            }
            alone = *finalText(longText.constData(), TextForm::Plain, lost, texts);
        }
        QCOMPARE(alone, QString::fromLatin1(longText));
        QCOMPARE(alone.data_ptr().d->ref_.loadRelaxed(), 1);
        QHash<const void*, int> holders;
        for (const QString& text : std::as_const(kept)) {
            QCOMPARE(text, QString::fromLatin1(word));
            ++holders[text.data_ptr().d];
        }
        QVERIFY(holders.size() > 1); // 1000 texts of 101 characters fill more than one block
        for (auto it = holders.cbegin(); it != holders.cend(); ++it)
            QCOMPARE(static_cast<const QArrayData*>(it.key())->ref_.loadRelaxed(), it.value());
    }

    void pictureNamesStayInTheFolder() {
        const QByteArray gif = bytesOf(fixtures + "flag.gif");
        const QByteArray xml = "<quiz><question type=\"truefalse\"><questiontext><text><![CDATA["
                               "<img src=\"@@PLUGINFILE@@/..%2F..%2Fevil.gif\">T?]]></text>"
                               "<file name=\"../../evil.gif\" encoding=\"base64\">" +
                               gif.toBase64() +
                               "</file></questiontext><answer fraction=\"100\"><text>true</text>"
                               "</answer><answer fraction=\"0\"><text>false</text></answer>"
                               "</question></quiz>";
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("a/b")));
        QFile bank(dir.filePath("a/b/bank.xml"));
        QVERIFY(bank.open(QIODevice::WriteOnly));
        bank.write(xml);
        bank.close();
        QCOMPARE(run({"import", bank.fileName()}).code, int(exitOk));
        QCOMPARE(bytesOf(dir.filePath("a/b/evil.gif")), gif);
        QVERIFY(!QFile::exists(dir.filePath("evil.gif")));
        QVERIFY(bytesOf(dir.filePath("a/b/bank.yaml")).contains("illustration: evil.gif"));
        // The source beside the bank is not replaced unasked.
        const Run again = run({"import", bank.fileName()});
        QCOMPARE(again.code, int(exitProblems));
        QVERIFY(again.err.contains("already exists; name it with -o to replace it"));
        // Imported again, the same picture is used again, not copied.
        QCOMPARE(run({"import", bank.fileName(), "-o", dir.filePath("a/b/bank.yaml")}).code,
                 int(exitOk));
        QCOMPARE(QDir(dir.filePath("a/b")).entryList({"*.gif"}), QStringList("evil.gif"));
    }
};

QTEST_GUILESS_MAIN(KxtoolBank)
#include "tst_kxtool_bank.moc"
