// The small windows on the screen (feedback, congratulation, slide result)
// and the help: the system's viewer for a help file that is present, the
// program's own help window otherwise.
#include "core/ports/system_random.h"
#include "platform/help_viewer.h"
#include "ui/help_window.h"
#include "ui/qt_modal_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVideoWidget>

using namespace kx;

namespace {

// Returns a marker text when Label1 is missing, so a failing comparison prints that marker instead
// of dereferencing null.
QString labelText(const QWidget& window) {
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
    return label ? label->text() : QStringLiteral("<no Label1>");
}

// Returns Command1, or null if the window has none.
QPushButton* okButton(const QWidget& window) {
    return window.findChild<QPushButton*>(QStringLiteral("Command1"));
}

} // namespace

class TestModalWindows : public QObject {
    Q_OBJECT

private slots:
    void feedbackShowsTextsAndClosesItself();
    void congratulationClosesWithItsButtonOrKeys();
    void animationShowsResultWithoutClip();
    void portWindowsReturnByThemselvesOrOnOk();
    void animationPlaysClipUntilOk();
    void shippedPicturesShowWhole();
    void shippedClipsPlay();
    void helpFallsBackToOwnWindow();
    void helpFileOpenedBySystemViewer();
    void everyHelpPageIsCompiledIn();
};

// The third field of the request is empty here; shippedPicturesShowWhole passes a picture path
// there. The window closes itself after closeAfterMs and counts as accepted.
void TestModalWindows::feedbackShowsTextsAndClosesItself() {
    ports::FeedbackRequest request{QStringLiteral("    Частично правильно"),
                                   QStringLiteral("Правильно на  75%"), QString()};
    ui::FeedbackWindow window(request);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), request.caption);
    QCOMPARE(labelText(window), request.label);
    QVERIFY(okButton(window)->isDefault());
    const auto scale = ui::TwipsScale::of(window.screen());
    // The design size, grown where the title or the label would be cut.
    QVERIFY(window.width() >= scale.toPixelsX(3315));
    QVERIFY(window.height() >= scale.toPixelsY(2625));
    QVERIFY(
        window.rect().contains(window.findChild<QLabel*>(QStringLiteral("Label1"))->geometry()));
    const QRect screen = window.screen()->geometry();
    // The top edge sits at the vertical middle of the screen. For example, a screen from 0 to 1080
    // gives y = 540.
    QCOMPARE(window.y(), screen.top() + screen.height() / 2);

    // At half the close time the window is still up. Within one more closeAfterMs it must have
    // hidden itself.
    QTest::qWait(ui::FeedbackWindow::closeAfterMs / 2);
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), ui::FeedbackWindow::closeAfterMs);
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestModalWindows::congratulationClosesWithItsButtonOrKeys() {
    const ports::CongratulationRequest request{
        QStringLiteral("Тема: Алгебра"),
        QStringLiteral("Поздравляю!          Ни одной ошибки!\r\n\r\nОтлично")};
    // A fresh window is built for each key. Both Return and Escape must close it.
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        ui::CongratulationWindow window(request);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), request.caption);
        QCOMPARE(labelText(window),
                 QStringLiteral("Поздравляю!          Ни одной ошибки!\n\nОтлично"));
        QCOMPARE(okButton(window)->text(), QStringLiteral("ОК"));
        QTest::keyClick(&window, key);
        QVERIFY(!window.isVisible());
    }
}

void TestModalWindows::animationShowsResultWithoutClip() {
    const ports::AnimationRequest request{
        QStringLiteral("OK!  Тема: Алгебра"),
        QStringLiteral("Результаты:\r\n\r\nПравильных ответов 95%"), QString()};
    ui::AnimationWindow window(request);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), request.caption);
    QCOMPARE(labelText(window), QStringLiteral("Результаты:\n\nПравильных ответов 95%"));
    // The window stays until OK.
    QTest::qWait(3 * ui::AnimationWindow::tickMs);
    QVERIFY(window.isVisible());
    QTest::mouseClick(okButton(window), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestModalWindows::portWindowsReturnByThemselvesOrOnOk() {
    // A seeded source gives QtModalWindows the same random values on every run.
    ports::SeededRandom random(1);
    ui::QtModalWindows windows(random);
    QElapsedTimer clock;
    clock.start();
    windows.showFeedback(
        {QStringLiteral("       Правильно!"), QStringLiteral("Абсолютно правильно!"), QString()});
    // showFeedback returns only after the window closes itself. The 100 ms is slack for timer
    // precision.
    QVERIFY(clock.elapsed() >= ui::FeedbackWindow::closeAfterMs - 100);

    // The congratulation waits for its button.
    QTimer::singleShot(300, [] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            QCOMPARE(open->objectName(), QStringLiteral("frmGold"));
            QTest::mouseClick(okButton(*open), Qt::LeftButton);
        }
    });
    windows.showCongratulation({QStringLiteral("Тема: Алгебра"), QStringLiteral("Отлично")});
    // Once the call has returned, no modal window is left open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The program's own pictures load, and the feedback pictures fit above the
// window's label and within its width.
void TestModalWindows::shippedPicturesShowWhole() {
    // The source-directory macro is joined with "/resources/" at compile time, so the shipped
    // files are read from the source tree.
    const QString folder = QStringLiteral(KONTROLIX_SOURCE_DIR "/resources/");
    for (const char* name : {"ktx.jpg", "QueryUnload.gif", "music.gif", "ok1.gif", "ok1_.gif"})
        QVERIFY2(!QPixmap(folder + QLatin1String(name)).isNull(), name);
    // Each feedback picture is passed in the request's third field. It must be no wider than the
    // window and no taller than Label1's top edge.
    for (const char* name : {"ok.gif", "ok_.gif"}) {
        ui::FeedbackWindow window({QStringLiteral("       Правильно!"),
                                   QStringLiteral("Абсолютно правильно!"),
                                   folder + QLatin1String(name)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPixmap picture(folder + QLatin1String(name));
        QVERIFY2(!picture.isNull(), name);
        const auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(picture.width() <= window.width());
        QVERIFY(picture.height() <= label->y());
    }
}

void TestModalWindows::shippedClipsPlay() {
    // Each shipped clip must reach PlayingState within 5 s with no player error. OK then closes
    // the window before the next clip.
    for (const char* name : {"Arrowhit.avi", "Arrowmis.avi"}) {
        const QString clip =
            QStringLiteral(KONTROLIX_SOURCE_DIR "/resources/") + QLatin1String(name);
        ui::AnimationWindow window(
            {QStringLiteral("OK!  Тема: Алгебра"), QStringLiteral("x"), clip});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* player = window.findChild<QMediaPlayer*>();
        QVERIFY(player != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 5000);
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        QTest::mouseClick(okButton(window), Qt::LeftButton);
    }
}

// Uses ffmpeg's lavfi test source to make a 3-second, 64×64, 10-frame-per-second clip. The test is
// skipped when ffmpeg is not on the path.
void TestModalWindows::animationPlaysClipUntilOk() {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed to make a clip");
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("Arrowhit.avi"));
    QProcess make;
    make.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("testsrc=duration=3:size=64x64:rate=10"), clip});
    QVERIFY(make.waitForFinished(30000));
    // Checking that the file exists catches an ffmpeg run that finished without writing the clip.
    QVERIFY(QFile::exists(clip));

    ui::AnimationWindow window({QStringLiteral("OK!  Тема: Алгебра"), QStringLiteral("x"), clip});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<QVideoWidget*>(QStringLiteral("Picture1")) != nullptr);
    auto* player = window.findChild<QMediaPlayer*>();
    QVERIFY(player != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::PlayingState, 3000);
    QTest::mouseClick(okButton(window), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // Closing the window with OK also stops the player.
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
}

// The program folder is empty, so no help file exists and the program's own help window opens. The
// second argument picks the page language: false gives the pages under ru, true those under uk, as
// the URLs below show.
void TestModalWindows::helpFallsBackToOwnWindow() {
    QTemporaryDir programFolder;
    ui::ProgramHelp help(programFolder.path(), false);
    // No window exists until the first show.
    QVERIFY(help.window() == nullptr);
    help.show(QStringLiteral("help.chm"), 3);
    QVERIFY(help.window() != nullptr);
    QVERIFY(help.window()->isVisible());
    QVERIFY(!help.window()->isModal());
    QCOMPARE(help.window()->topic(), 3);
    const auto* browser = help.window()->findChild<QTextBrowser*>(QStringLiteral("browser"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Ввод ответа с клавиатуры")));

    // An unknown topic shows the start page in the same window.
    ui::HelpWindow* first = help.window();
    // A different file name and an unknown topic reuse the same window and fall back to topic 0.
    help.show(QStringLiteral("Kontrolix.chm"), 42);
    QCOMPARE(help.window(), first);
    QCOMPARE(first->topic(), 0);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Как открыть тест")));

    // The information screen's help file has the page about that screen.
    help.show(QStringLiteral("Help.chm"), 0);
    // With Help.chm, topic 0 shows info.html rather than the topic-0 page, so the file name picks
    // the page too.
    QCOMPARE(first->page(), QUrl(QStringLiteral("qrc:/help/ru/info.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Сведения о тесте")));

    ui::ProgramHelp ukrainian(programFolder.path(), true);
    ukrainian.show(QStringLiteral("help.chm"), 6);
    QCOMPARE(ukrainian.window()->page(), QUrl(QStringLiteral("qrc:/help/uk/topic6.html")));
    QCOMPARE(ukrainian.window()->windowTitle(), QStringLiteral("Довідка Контролікс"));
}

void TestModalWindows::helpFileOpenedBySystemViewer() {
    QTemporaryDir programFolder;
    QFile file(programFolder.filePath(QStringLiteral("Help.chm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QList<QUrl> opened;
    QList<int> ownTopics;
    bool viewerWorks = true;
    // The first callback stands for the program's own help and receives the file and topic. The
    // second opens a URL in the system's viewer and returns whether that worked, which viewerWorks
    // controls. The empty Help.chm makes a file present.
    platform::HelpViewer viewer(
        programFolder.path(), [&](const QString&, int topic) { ownTopics.append(topic); },
        [&](const QUrl& url) {
            opened.append(url);
            return viewerWorks;
        });

    viewer.show(QStringLiteral("help.chm"), 2); // the letter case does not count
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0], QUrl::fromLocalFile(file.fileName()));
    QVERIFY(ownTopics.isEmpty());

    viewerWorks = false; // no viewer takes the file: our help instead
    // The opener is called and fails, so opened grows to 2 and the program's own help gets topic
    // 0.
    viewer.show(QStringLiteral("Help.chm"), 0);
    QCOMPARE(ownTopics, QList<int>{0});

    // No Kontrolix.chm exists in the folder, so the opener is not tried: opened stays at 2 and the
    // program's own help is called again.
    viewer.show(QStringLiteral("Kontrolix.chm"), 0);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(ownTopics, (QList<int>{0, 0}));
}

void TestModalWindows::everyHelpPageIsCompiledIn() {
    // Every page in both languages, and every link between them leads to a page.
    QStringList pages{QStringLiteral("info.html"), QStringLiteral("about.html"),
                      QStringLiteral("matching.html")};
    // One page per topic, from topic0.html up to topicCount − 1, in addition to the three named
    // pages.
    for (int topic = 0; topic < ui::HelpWindow::topicCount; ++topic)
        pages.append(QStringLiteral("topic%1.html").arg(topic));
    // Every href is taken as a file name in the same language folder, so any link that is not such
    // a name fails the check.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString& language : {QStringLiteral("ru"), QStringLiteral("uk")}) {
        for (const QString& name : pages) {
            QFile page(QStringLiteral(":/help/%1/%2").arg(language, name));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
            const QString html = QString::fromUtf8(page.readAll());
            QVERIFY(html.contains(QStringLiteral("<h2>")));
            for (const auto& match : link.globalMatch(html)) {
                const QString target =
                    QStringLiteral(":/help/%1/%2").arg(language, match.captured(1));
                QVERIFY2(QFile::exists(target), qPrintable(page.fileName() + " -> " + target));
            }
        }
    }
}

QTEST_MAIN(TestModalWindows)
#include "tst_modal_windows.moc"
