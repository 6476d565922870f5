// The spelling check: the walk through an answer (replace, replace all, skip,
// skip all, close), the dictionaries taken together, and the check as the
// spelling button runs it — caption, cleaned text, the no-mistakes message,
// the time taken off, the clock set back, and no dictionary at all.
#include "core/flow/session/spelling_check.h"
#include "core/flow/session/window_shell.h"
#include "core/results/last_result_file.h"
#include "core/results/last_result_format.h"
#include "core/spelling/spelling_walk.h"
#include "task_stage.h"

#include <QFile>
#include <QtTest>

using namespace kx;
using kx::testing::FakeDictionaries;
using kx::testing::TaskStage;
using kx::testing::TestFileBuilder;
using Walk = spelling::SpellingWalk;

namespace {

// Builds fake dictionaries from two word lists, one for ru_RU and one for en_US. In the walk
// tests, any word in neither list is treated as misspelt.
FakeDictionaries dictionariesKnowing(const QStringList& russian, const QStringList& english) {
    FakeDictionaries dictionaries;
    dictionaries.installed[QStringLiteral("ru_RU")].known = {russian.begin(), russian.end()};
    dictionaries.installed[QStringLiteral("en_US")].known = {english.begin(), english.end()};
    return dictionaries;
}

// Opens a speller over the languages that checkLanguages picks for the given language, Russian by
// default. qFatal stops the whole run if open gives no value, because every later step would
// dereference it.
spelling::Speller spellerOf(FakeDictionaries& dictionaries,
                            text::Language language = text::Language::Russian) {
    auto speller = spelling::Speller::open(dictionaries, spelling::checkLanguages(language));
    if (!speller)
        qFatal("no speller");
    return *speller;
}

// A free-text task on screen, the clock of the test at 300 s.
struct FreeTextOnScreen {
    TaskStage stage;
    // A short alias, so that the tests can write t.s.view and t.s.model.
    flow::SessionContext& s = stage.session;

    // Loads a one-task file whose free-text answer is "молоко" and shows task 1. Russian knows
    // молоко and белое and suggests молоко for малако; English knows milk. The time of 300 s lets
    // the tests see seconds taken off, as in 300 − 40 = 260.
    FreeTextOnScreen() {
        stage.load(
            TestFileBuilder().freeText(QStringLiteral("?"), {{QStringLiteral("молоко"), "1"}}));
        stage.show(1);
        s.view.Frame1.visible = true; // as the clock's first tick leaves it
        s.model.header.time = 300;
        s.view.caption = QStringLiteral("Задание 1");
        auto& d = stage.f.dictionaries;
        d.installed[QStringLiteral("ru_RU")].known = {QStringLiteral("молоко"),
                                                      QStringLiteral("белое")};
        d.installed[QStringLiteral("ru_RU")].suggestions[QStringLiteral("малако")] = {
            QStringLiteral("молоко")};
        d.installed[QStringLiteral("en_US")].known = {QStringLiteral("milk")};
        stage.f.spellingWindow.clock = &stage.f.clock;
    }
    // Stands for the user typing: it sets the answer box caption directly.
    void type(const QString& text) { s.view.Text1.caption = text; }
    QList<ports::Message>& shown() { return stage.f.dialogs.shown; }
};

} // namespace

class TstSpelling : public QObject {
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void stopShowsTheSentence();
    void eitherDictionaryAccepts();
    void correctedAnswerGoesBackCleanedAndTimeTakenOff();
    void noMistakesMessage_data();
    void noMistakesMessage();
    void clockSetBackStopsTheProgram();
    void noDictionaryHidesTheButton();
    void ukrainianUsesUkrainianDictionaryAndTexts();
    void helpPanelOpensTopicAndTakesPauseOff();
};

// The walk runs with dictionaries that know белое, и and milk, so малако and зелёное are the
// misspelt words. stops lists the word at each stop in order, one per step letter. For example,
// with "kr" on "малако зелёное малако", k skips every малако at the first stop, then r replaces
// зелёное, giving "малако X малако".
void TstSpelling::walk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("steps"); // r replace, a replace all, s skip, k skip all, c close
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("stops");
    const QString bad = QStringLiteral("малако");
    QTest::newRow("replace one") << QStringLiteral("белое малако") << "r"
                                 << QStringLiteral("белое X") << QStringList{bad};
    // replaceAll changes all three occurrences in a single step, so only one stop is seen.
    QTest::newRow("replace all, later ones follow")
        << QStringLiteral("малако, малако и малако") << "a" << QStringLiteral("X, X и X")
        << QStringList{bad};
    QTest::newRow("skip stops again at the next")
        << QStringLiteral("малако малако") << "sr" << QStringLiteral("малако X")
        << QStringList{bad, bad};
    QTest::newRow("skip all passes the later ones")
        << QStringLiteral("малако зелёное малако") << "kr" << QStringLiteral("малако X малако")
        << QStringList{bad, QStringLiteral("зелёное")};
    QTest::newRow("close keeps what was changed")
        << QStringLiteral("малако зелёное") << "rc" << QStringLiteral("X зелёное")
        << QStringList{bad, QStringLiteral("зелёное")};
    // The hyphen and the apostrophe keep кое-как and don't as single words, and 42 never becomes a
    // stop.
    QTest::newRow("hyphen and apostrophe join a word")
        << QStringLiteral("кое-как don't 42") << "ss" << QStringLiteral("кое-как don't 42")
        << QStringList{QStringLiteral("кое-как"), QStringLiteral("don't")};
    // With nothing misspelt the walk is finished from the start, so no step letters are needed.
    QTest::newRow("nothing misspelt")
        << QStringLiteral("белое, milk!") << "" << QStringLiteral("белое, milk!") << QStringList{};
}

// For each step letter the loop requires an open stop, records its word and then acts on it. The
// final finished check fails if the letters run out before the walk ends.
void TstSpelling::walk() {
    QFETCH(QString, text);
    QFETCH(QString, steps);
    QFETCH(QString, result);
    QFETCH(QStringList, stops);
    auto dictionaries = dictionariesKnowing({QStringLiteral("белое"), QStringLiteral("и")},
                                            {QStringLiteral("milk")});
    Walk walk(text, spellerOf(dictionaries));
    QStringList seen;
    for (const QChar step : steps) {
        QVERIFY(!walk.finished());
        seen.append(walk.stop().word);
        switch (step.unicode()) {
        case 'r':
            walk.replace(QStringLiteral("X"));
            break;
        case 'a':
            walk.replaceAll(QStringLiteral("X"));
            break;
        case 's':
            walk.skip();
            break;
        case 'k':
            walk.skipAll();
            break;
        // Any letter not listed above, 'c' included, closes the walk.
        default:
            walk.close();
            break;
        }
    }
    QVERIFY(walk.finished());
    QCOMPARE(seen, stops);
    QCOMPARE(walk.text(), result);
}

// The stop's sentence starts after ". " and ends at the "!", keeping the double space inside it;
// wordAt is the word's offset within that sentence. The suggestions of both dictionaries are
// joined in dictionary order, and the repeated молоко appears once.
void TstSpelling::stopShowsTheSentence() {
    auto dictionaries = dictionariesKnowing({QStringLiteral("Это"), QStringLiteral("белое")}, {});
    dictionaries.installed[QStringLiteral("ru_RU")].suggestions[QStringLiteral("малако")] = {
        QStringLiteral("молоко"), QStringLiteral("малина")};
    dictionaries.installed[QStringLiteral("en_US")].suggestions[QStringLiteral("малако")] = {
        QStringLiteral("молоко"), QStringLiteral("Malaga")};
    Walk walk(QStringLiteral("Это белое. Это  белое малако!\nЭто"), spellerOf(dictionaries));
    const auto& stop = walk.stop();
    QCOMPARE(stop.sentence, QStringLiteral("Это  белое малако!"));
    QCOMPARE(stop.sentence.mid(stop.wordAt, stop.word.size()), QStringLiteral("малако"));
    QCOMPARE(stop.suggestions, (QStringList{QStringLiteral("молоко"), QStringLiteral("малина"),
                                            QStringLiteral("Malaga")}));
}

// A word counts as known when either the Russian or the English dictionary knows it; milc is in
// neither.
void TstSpelling::eitherDictionaryAccepts() {
    auto dictionaries = dictionariesKnowing({QStringLiteral("молоко")}, {QStringLiteral("milk")});
    const auto speller = spellerOf(dictionaries);
    QVERIFY(speller.knows(QStringLiteral("молоко")));
    QVERIFY(speller.knows(QStringLiteral("milk")));
    QVERIFY(!speller.knows(QStringLiteral("milc")));
    // Without English the check still runs on the program's own language.
    dictionaries.installed.remove(QStringLiteral("en_US"));
    QVERIFY(spelling::Speller::open(dictionaries, spelling::checkLanguages({})).has_value());
}

// The user types "  белое малако  " and the window replaces малако with "мол@око\r\n". The answer
// comes back as "белое молоко": outer blanks trimmed, the @ and the line break removed. Forty
// seconds in the window take header.time from 300 to 260. time1 keeps 300, Myt2 records 40, focus
// returns to Text1 with one more request, and tickRunning ends false.
void TstSpelling::correctedAnswerGoesBackCleanedAndTimeTakenOff() {
    FreeTextOnScreen t;
    t.type(QStringLiteral("  белое малако  "));
    t.stage.f.spellingWindow.secondsSpent = 40;
    QString captionDuringCheck;
    // This step runs inside the fake window, after the caption has changed, so it records the
    // caption shown during the check.
    t.stage.f.spellingWindow.steps.push_back([&t, &captionDuringCheck](Walk& walk) {
        captionDuringCheck = t.s.view.caption;
        QVERIFY(t.s.tickRunning); // the test clock holds while the window is open
        walk.replace(QStringLiteral("мол@око\r\n"));
    });
    const int focusBefore = t.s.view.focusRequests;
    flow::spellingClicked(t.s);
    QCOMPARE(captionDuringCheck, flow::spellingCaption());
    QCOMPARE(t.s.view.caption, QStringLiteral("Задание 1"));
    QCOMPARE(t.s.view.Text1.caption, QStringLiteral("белое молоко"));
    QCOMPARE(t.stage.f.spellingWindow.stops.size(), 1);
    QCOMPARE(t.stage.f.spellingWindow.stops[0].suggestions, QStringList{QStringLiteral("молоко")});
    QCOMPARE(t.s.model.header.time, 260.0f);
    QCOMPARE(t.s.state.time1, 300.0f);
    QCOMPARE(t.s.state.Myt2, 40);
    QVERIFY(t.shown().isEmpty());
    QCOMPARE(t.s.view.focusControl, QStringLiteral("Text1"));
    QCOMPARE(t.s.view.focusRequests, focusBefore + 1);
    QVERIFY(t.s.view.Command23.enabled);
    QVERIFY(!t.s.tickRunning);
}

// Every row ends with the no-mistakes message. A single character does not open the window (zero
// runs), yet the message is still shown. A skipped misspelling also counts as no mistakes.
void TstSpelling::noMistakesMessage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("windowRuns");
    QTest::newRow("right text") << QStringLiteral("белое молоко") << 1;
    QTest::newRow("one character is not checked") << QStringLiteral("ж") << 0;
    QTest::newRow("misspelling skipped") << QStringLiteral("малако") << 1;
}

void TstSpelling::noMistakesMessage() {
    QFETCH(QString, typed);
    QFETCH(int, windowRuns);
    FreeTextOnScreen t;
    t.type(typed);
    t.stage.f.spellingWindow.steps.push_back([](Walk& walk) { walk.skip(); });
    t.stage.f.dialogs.expect({ports::Answer::Ok});
    flow::spellingClicked(t.s);
    QCOMPARE(t.s.view.Text1.caption, typed);
    QCOMPARE(t.stage.f.spellingWindow.runs, windowRuns);
    QCOMPARE(t.shown().size(), 1);
    QCOMPARE(t.shown()[0].title, QStringLiteral("Правописание"));
    QCOMPARE(t.shown()[0].text, QStringLiteral("Орфографических ошибок не найдено"));
    QCOMPARE(t.shown()[0].icon, ports::Icon::Information);
}

// A secondsSpent of −3600 means the clock went back an hour while the window was open. The
// expected result is an error message, a quit request, and a last-result file in the temp folder
// with the test name in field 1 and the clock message in field 3.
void TstSpelling::clockSetBackStopsTheProgram() {
    FreeTextOnScreen t;
    t.type(QStringLiteral("малако"));
    t.s.model.header.test_name = QStringLiteral("Молочные продукты");
    t.stage.f.spellingWindow.secondsSpent = -3600;
    t.stage.f.dialogs.expect({ports::Answer::Ok, ports::Answer::Ok}); // no mistakes, then the stop
    flow::spellingClicked(t.s);
    QVERIFY(t.s.quitRequested);
    QCOMPARE(t.shown().last().title, QStringLiteral("Манипуляции с системным временем"));
    QCOMPARE(t.shown().last().icon, ports::Icon::Error);
    // The report is read from the path that lastResultPath builds on the session's temp folder.
    QFile report(results::lastResultPath(t.s.env.tempFolder));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const auto record = results::parseLastResult(report.readAll());
    QCOMPARE(record.fields.value(1), QStringLiteral("Тема: Молочные продукты"));
    QCOMPARE(record.fields.value(3),
             QStringLiteral("Изменение системного времени во время работы программы!!!"));
}

// Without ru_RU, the click hides Command23 but leaves it enabled. The answer, the caption and the
// time stay as they were, nothing is shown and the window never runs.
void TstSpelling::noDictionaryHidesTheButton() {
    FreeTextOnScreen t;
    t.stage.f.dictionaries.installed.remove(QStringLiteral("ru_RU"));
    t.type(QStringLiteral("малако"));
    flow::spellingClicked(t.s);
    QVERIFY(!t.s.view.Command23.visible);
    QVERIFY(t.s.view.Command23.enabled);
    QCOMPARE(t.s.view.Text1.caption, QStringLiteral("малако"));
    QCOMPARE(t.s.view.caption, QStringLiteral("Задание 1"));
    QCOMPARE(t.stage.f.spellingWindow.runs, 0);
    QVERIFY(t.shown().isEmpty());
    QCOMPARE(t.s.model.header.time, 300.0f);
    flow::spellingClicked(t.s); // a hidden button does nothing
    // Dictionaries were opened only once, so the second click on the hidden button made no new
    // attempt.
    QCOMPARE(t.stage.f.dictionaries.opened.size(), 1);
}

// In Ukrainian, uk_UA is opened first and then en_US. The window receives Ukrainian texts, and
// since both words are known only the no-mistakes message appears.
void TstSpelling::ukrainianUsesUkrainianDictionaryAndTexts() {
    FreeTextOnScreen t;
    t.s.state.language = text::Language::Ukrainian;
    t.stage.f.dictionaries.installed[QStringLiteral("uk_UA")].known = {QStringLiteral("молоко")};
    t.type(QStringLiteral("молоко milk"));
    t.stage.f.dialogs.expect({ports::Answer::Ok});
    flow::spellingClicked(t.s);
    QCOMPARE(t.stage.f.dictionaries.opened,
             (QStringList{QStringLiteral("uk_UA"), QStringLiteral("en_US")}));
    QCOMPARE(t.stage.f.spellingWindow.texts.value(0).replaceAll, QStringLiteral("Замінити всі"));
    QCOMPARE(t.shown().size(), 1);
}

// A click on status panel 5 with the text Справка opens help.chm at topic 3. It leaves the time at
// 300 and asks for no quit.
void TstSpelling::helpPanelOpensTopicAndTakesPauseOff() {
    FreeTextOnScreen t;
    t.s.view.panel(5).text = QStringLiteral("Справка");
    flow::statusPanelClick(t.s, 5);
    QCOMPARE(t.stage.f.help.shown.value(0), (QPair<QString, int>{QStringLiteral("help.chm"), 3}));
    QCOMPARE(t.s.model.header.time, 300.0f);
    QVERIFY(!t.s.quitRequested);
}

QTEST_GUILESS_MAIN(TstSpelling)
#include "tst_spelling.moc"
