// The spelling check on the screen: the system's Hunspell dictionaries on a
// few Russian, English and Ukrainian words, and the spelling window walked by
// keyboard alone offscreen.
#include "fake_spelling.h"
#include "platform/spelling_module.h"
#include "spelling/hunspell_dictionaries.h"
#include "ui/spelling_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kx;
using kx::testing::FakeDictionaries;

namespace {

// Installs only a fake ru_RU dictionary that knows the three correct words and suggests two words
// for "малако". "Кофе" is unknown and has no suggestions. The Speller is opened over the languages
// checkLanguages picks from an empty list; with no speller the tests cannot run, so the process
// stops.
spelling::Speller fakeSpeller(FakeDictionaries& dictionaries) {
    auto& ru = dictionaries.installed[QStringLiteral("ru_RU")];
    ru.known = {QStringLiteral("Белое"), QStringLiteral("и"), QStringLiteral("сладкое")};
    ru.suggestions[QStringLiteral("малако")] = {QStringLiteral("молоко"), QStringLiteral("малина")};
    auto speller = spelling::Speller::open(dictionaries, spelling::checkLanguages({}));
    if (!speller)
        qFatal("no speller");
    return *speller;
}

} // namespace

class TstSpellingDialog : public QObject {
    Q_OBJECT

private slots:
    void hunspellWords_data();
    void hunspellWords();
    void hunspellSuggests();
    void programLoadsHunspellOnFirstOpen();
    void walkedByKeyboard();
    void ukrainianButtons();
};

// For each language: a word the dictionary knows, a word it must reject, and for Russian an
// inflected form. The Ukrainian rows include a word spelled with the typographic apostrophe.
void TstSpellingDialog::hunspellWords_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("ru right") << "ru_RU" << QStringLiteral("молоко") << true;
    QTest::newRow("ru inflected") << "ru_RU" << QStringLiteral("молоком") << true;
    QTest::newRow("ru wrong") << "ru_RU" << QStringLiteral("малако") << false;
    QTest::newRow("en right") << "en_US" << QStringLiteral("milk") << true;
    QTest::newRow("en wrong") << "en_US" << QStringLiteral("mlik") << false;
    QTest::newRow("uk right") << "uk_UA" << QStringLiteral("ґанок") << true;
    QTest::newRow("uk typographic apostrophe") << "uk_UA" << QStringLiteral("пʼять") << true;
    QTest::newRow("uk wrong") << "uk_UA" << QStringLiteral("ганокк") << false;
}

// Uses the system's installed dictionaries directly, so a missing dictionary skips the row instead
// of failing it.
void TstSpellingDialog::hunspellWords() {
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(bool, known);
    platform::HunspellDictionaries dictionaries;
    const auto dictionary = dictionaries.open(language);
    if (!dictionary)
        QSKIP("the Hunspell dictionary is not installed");
    QCOMPARE(dictionary->knows(word), known);
}

// One Speller must answer for both English and Russian words and suggest the right spelling in
// each. A dictionary folder list holding only a nonexistent path must open nothing.
void TstSpellingDialog::hunspellSuggests() {
    platform::HunspellDictionaries dictionaries;
    auto speller = spelling::Speller::open(dictionaries, spelling::checkLanguages({}));
    if (!speller)
        QSKIP("the Hunspell dictionaries are not installed");
    QVERIFY(speller->knows(QStringLiteral("milk")));
    QVERIFY(speller->knows(QStringLiteral("молоко")));
    const QStringList suggested = speller->suggestions(QStringLiteral("молако"));
    QVERIFY2(suggested.contains(QStringLiteral("молоко")), qPrintable(suggested.join(u' ')));
    QVERIFY(speller->suggestions(QStringLiteral("mlik")).contains(QStringLiteral("milk")));
    QVERIFY(!platform::HunspellDictionaries({QStringLiteral("/nonexistent")})
                 .open(QStringLiteral("ru_RU")));
}

// The text holds two misspellings of the same word and one unknown word with no suggestions, so
// three stops. At the first stop the sentence label marks the word with a font tag, and the
// replacement field holds the first suggestion and has the focus.
void TstSpellingDialog::walkedByKeyboard() {
    FakeDictionaries dictionaries;
    spelling::SpellingWalk walk(QStringLiteral("Белое малако и сладкое малако. Кофе"),
                                fakeSpeller(dictionaries));
    ui::SpellingDialog dialog(walk, spelling::spellingTexts(text::Language::Russian));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Правописание"));
    auto* sentence = dialog.findChild<QLabel*>(QStringLiteral("sentence"));
    auto* replacement = dialog.findChild<QLineEdit*>(QStringLiteral("replacement"));
    QVERIFY(sentence->text().contains(QStringLiteral("малако</font>")));
    QCOMPARE(replacement->text(), QStringLiteral("молоко"));
    QVERIFY(replacement->hasFocus());

    // Down picks the second suggestion in the list; Enter replaces.
    auto* suggestions = dialog.findChild<QListWidget*>(QStringLiteral("suggestions"));
    // The list must have the focus for Down to move in it; moving the selection rewrites the
    // replacement field.
    suggestions->setFocus();
    QTest::keyClick(suggestions, Qt::Key_Down);
    QCOMPARE(replacement->text(), QStringLiteral("малина"));
    // Only the occurrence at the current stop is replaced; the second "малако" stays for the next
    // stop.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(walk.text(), QStringLiteral("Белое малина и сладкое малако. Кофе"));

    // The second stop: Enter takes the first suggestion.
    QCOMPARE(walk.stop().word, QStringLiteral("малако"));
    // Return in the replacement field replaces with the text it holds, here the first suggestion,
    // left there when the stop was shown.
    QTest::keyClick(replacement, Qt::Key_Return);
    QCOMPARE(walk.text(), QStringLiteral("Белое малина и сладкое молоко. Кофе"));

    // "Кофе" has no suggestion: Enter skips it and the walk ends.
    QCOMPARE(walk.stop().word, QStringLiteral("Кофе"));
    // With nothing to suggest the list is disabled and Skip becomes the default button, so Enter
    // skips instead of replacing.
    QVERIFY(!suggestions->isEnabled());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("skip"))->isDefault());
    QTest::keyClick(replacement, Qt::Key_Return);
    // After the last stop the walk is finished and the dialog hides itself.
    QVERIFY(walk.finished());
    QVERIFY(!dialog.isVisible());
}

// Captions are read by object name in the fixed order replace, replaceAll, skip, skipAll, close;
// Escape must end the walk without changing the text.
void TstSpellingDialog::ukrainianButtons() {
    FakeDictionaries dictionaries;
    spelling::SpellingWalk walk(QStringLiteral("малако"), fakeSpeller(dictionaries));
    ui::SpellingDialog dialog(walk, spelling::spellingTexts(text::Language::Ukrainian));
    QStringList captions;
    for (const char* name : {"replace", "replaceAll", "skip", "skipAll", "close"})
        captions << dialog.findChild<QPushButton*>(QString::fromLatin1(name))->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("Замінити"), QStringLiteral("Замінити всі"),
                                    QStringLiteral("Пропустити"), QStringLiteral("Пропустити всі"),
                                    QStringLiteral("Закрити")}));
    // Escape closes: the walk ends where it stands.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(walk.finished());
    QCOMPARE(walk.text(), QStringLiteral("малако"));
}

// The program's dictionaries come from a library loaded when the first one
// is opened, and answer as Hunspell's own.
void TstSpellingDialog::programLoadsHunspellOnFirstOpen() {
    // Reads the process's Linux memory map; the trailing newline makes the match require a mapped
    // path that ends in that file name.
    const auto mapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) &&
               maps.readAll().contains("/kontrolix-spelling.so\n");
    };
    // Checked through the directly linked dictionaries first, so a machine without the English
    // dictionary skips instead of failing.
    if (!platform::HunspellDictionaries().open(QStringLiteral("en_US")))
        QSKIP("the Hunspell dictionary is not installed");
    platform::LazyDictionaries dictionaries;
    // Creating LazyDictionaries alone must not map the library; only the first open does.
    QVERIFY(!mapped());
    const auto dictionary = dictionaries.open(QStringLiteral("en_US"));
    QVERIFY(mapped());
    QVERIFY(dictionary);
    QVERIFY(dictionary->knows(QStringLiteral("milk")));
    QVERIFY(!dictionary->knows(QStringLiteral("mlik")));
}

QTEST_MAIN(TstSpellingDialog)
#include "tst_spelling_dialog.moc"
