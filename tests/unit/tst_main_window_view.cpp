// Start-up of the main window: geometry for the screen, what is shown, the
// status panels, the language setting, the background and the locked resize.
#include "core/flow/session/test_session.h"
#include "core/settings/ini_file.h"
#include "core/settings/temporary_directory.h"
#include "core/shell/layout_code.h"
#include "core/shell/program_folder.h"
#include "core/shell/startup.h"
#include "session_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kx;
using shell::ScreenFacts;
using shell::StartupInputs;
using view::Rect;

namespace {

// Status-bar and title heights in twips that every ScreenFacts here carries; windowAndBottomRow
// takes both off the window height to find the status bar's top.
constexpr int statusHeight = 330;
constexpr int titleHeight = 345;

// Start-up inputs for a screen of the given size in twips, with a US-English locale (decimal point
// '.') and keyboard code "RU", which panel 4 shows at start.
StartupInputs inputsFor(int width, int height, const QString& folder) {
    StartupInputs in;
    in.screen = ScreenFacts{width, height, statusHeight, titleHeight};
    in.regional = QLocale(QLocale::English, QLocale::UnitedStates);
    in.layoutCode = QStringLiteral("RU");
    in.programFolder = folder;
    return in;
}

} // namespace

class TestMainWindowView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void taskPanelFollowsScreen_data();
    void taskPanelFollowsScreen();
    void windowAndBottomRow();
    void onlyTheThreeButtonsAtStart();
    void statusPanelsAtStart();
    void decimalSeparatorFromLocale();
    void langFromProgramFolderOnly();
    void background_data();
    void background();
    void commandLineSetsComLine();
    void lockedWindowIsPutBack();
    void layoutPanelFollowsKeyboard();
    void layoutCodes_data();
    void layoutCodes();
    void programFolderChoice();

private:
    // Both directories live as long as the test object, so every slot sees the same program
    // folder; a file a slot writes there must be removed by that slot.
    QTemporaryDir programDir;
    QTemporaryDir tempDir;
};

void TestMainWindowView::initTestCase() {
    // A directory that could not be made stops the whole run here, since later slots use the paths
    // without checking.
    QVERIFY(programDir.isValid() && tempDir.isValid());
    // KONTROLIX_TEMP points at tempDir before any slot calls Form_Load or
    // settings::TemporaryDirectory().
    qputenv("KONTROLIX_TEMP", tempDir.path().toUtf8());
}

// Widths are in twips at 15 per pixel, as the row names show (9000 / 600 = 15); frameWidth and
// frameLeft are where Frame1 must end up.
void TestMainWindowView::taskPanelFollowsScreen_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameLeft");
    // At 9000 the frame takes the whole width from the left edge, not 90 percent of it.
    QTest::newRow("narrow, 600 px") << 9000 << 9000 << 0;
    // 9910 x 0.9 = 8919, and (9910 - 8919) / 2 = 495.5 comes out as left 496.
    QTest::newRow("just the design width") << 9910 << 8919 << 496;
    // 19200 x 0.9 = 17280, centred with (19200 - 17280) / 2 = 960 on each side.
    QTest::newRow("wide, 1280 px") << 19200 << 17280 << 960;
}

void TestMainWindowView::taskPanelFollowsScreen() {
    QFETCH(int, screenWidth);
    QFETCH(int, frameWidth);
    QFETCH(int, frameLeft);
    // The height stays at 11520, so only the width can move the panel.
    const auto v = shell::Form_Load(inputsFor(screenWidth, 11520, programDir.path())).view;
    QCOMPARE(v.Frame1.geometry.width, frameWidth);
    QCOMPARE(v.Frame1.geometry.left, frameLeft);
    // The answer box leaves room for Command23 and a 500-twip margin; Label1 ends 30 twips short
    // of the frame's width, whatever its left.
    QCOMPARE(v.Text1.geometry.width, frameWidth - v.Command23.geometry.width - 500);
    QCOMPARE(v.Label1.geometry.width, frameWidth - v.Label1.geometry.left - 30);
    // Every option row follows the frame: check and option boxes are 100 narrower, and each text
    // label starts 400 right of its check box and is 500 narrower.
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        QCOMPARE(v.Ch[i].geometry.width, frameWidth - 100);
        QCOMPARE(v.Opt[i].geometry.width, frameWidth - 100);
        QCOMPARE(v.L[i].geometry.width, frameWidth - 500);
        QCOMPARE(v.L[i].geometry.left, v.Ch[i].geometry.left + 400);
    }
}

void TestMainWindowView::windowAndBottomRow() {
    const auto v = shell::Form_Load(inputsFor(19200, 14400, programDir.path())).view;
    // The window fills the screen width from 0,0 and is 460 twips shorter than the screen: 14400
    // gives 13940.
    QCOMPARE(v.geometry, (Rect{0, 0, 19200, 14400 - 460}));
    // The bottom row is placed from the screen centre: 9600 - 1380 = 8220 for ComPrev, the other
    // buttons at fixed offsets from it.
    const int comPrev = 19200 / 2 - 1380;
    QCOMPARE(v.ComPrev.geometry.left, comPrev);
    QCOMPARE(v.Command1.geometry.left, comPrev + 480);
    QCOMPARE(v.Command2.geometry.left, comPrev + 1320);
    QCOMPARE(v.Command3.geometry.left, comPrev + 2280);
    // ComNext shares Command3's place; onlyTheThreeButtonsAtStart shows Command3 visible and
    // ComNext hidden there.
    QCOMPARE(v.ComNext.geometry.left, v.Command3.geometry.left);
    // The CD player control sits 2900 left of ComPrev, at 5320 here.
    QCOMPARE(v.MMControlCDPlayer.geometry.left, comPrev - 2900);
    // The buttons of one row do not overlap each other.
    QVERIFY(v.ComPrev.geometry.right() <= v.Command1.geometry.left);
    QVERIFY(v.Command1.geometry.right() <= v.Command2.geometry.left);
    QVERIFY(v.Command2.geometry.right() <= v.Command3.geometry.left);

    // 14400 - 460 - 345 - 330 = 13265: the status bar sits a title height above the bottom of the
    // shortened window.
    const int statusTop = 14400 - 460 - titleHeight - statusHeight;
    QCOMPARE(v.StatusBar1.geometry, (Rect{0, statusTop, 19200, statusHeight}));
    for (const auto& part : v.Shape)
        QCOMPARE(part.geometry.top, statusTop - 290);
    QVERIFY(v.Command1.geometry.bottom() <= statusTop);
    // The background covers the window less the status bar and 400 more: 13940 - 330 - 400 = 13210
    // high.
    QCOMPARE(v.Image1.geometry, (Rect{0, 0, 19200, 14400 - 460 - statusHeight - 400}));
}

void TestMainWindowView::onlyTheThreeButtonsAtStart() {
    const auto v = shell::Form_Load(inputsFor(15360, 11520, programDir.path())).view;
    QCOMPARE(v.caption, QStringLiteral("Контроликс"));
    QCOMPARE(v.backColor, (view::Rgb{192, 192, 192}));
    // Only OK, Report and About are visible and enabled at start, each caption marking its access
    // key with an ampersand.
    const std::pair<const view::Control*, QString> shown[] = {
        {&v.Command1, QStringLiteral("&OK")},
        {&v.Command2, QStringLiteral("&Report")},
        {&v.Command3, QStringLiteral("&About")}};
    for (const auto& [control, caption] : shown) {
        QVERIFY(control->visible);
        QVERIFY(control->enabled);
        QCOMPARE(control->caption, caption);
    }
    QCOMPARE(v.Command1.toolTip, QStringLiteral("Выбор"));
    QCOMPARE(v.Command2.toolTip, QStringLiteral("Результат последнего тестирования"));
    // Everything a running test uses starts hidden, though tool tips and captions are already set,
    // as the checks below show.
    for (const view::Control* hidden :
         {&v.Frame1, &v.Text1, &v.ComPrev, &v.ComNext, &v.Command23, &v.ProgressBar1, &v.Label2,
          &v.Image2, &v.Shape1, &v.MMControlCDPlayer})
        QVERIFY(!hidden->visible);
    for (std::size_t i = 0; i < view::optionCount; ++i)
        QVERIFY(!v.Opt[i].visible && !v.Ch[i].visible && !v.L[i].visible &&
                !v.Picture2[i].visible && !v.Picture4[i].visible);
    QCOMPARE(v.ComPrev.toolTip, QStringLiteral("Предыдущее задание, Page Up"));
    QCOMPARE(v.ComNext.toolTip, QStringLiteral("Следующее задание, Page Down"));
    QCOMPARE(v.Command23.toolTip, QStringLiteral("Правописание"));
    // The score label starts as "0.0", in 72-point bold italic Arial.
    QCOMPARE(v.Label2.caption, QStringLiteral("0.0"));
    QCOMPARE(v.Label2.font, (view::Font{QStringLiteral("Arial"), 72, true, true}));
    QCOMPARE(v.Label1.font, (view::Font{QStringLiteral("Arial"), 11.25, true, false}));
    QCOMPARE(v.Label1.foreColor, (view::Rgb{0, 0, 128}));
}

void TestMainWindowView::statusPanelsAtStart() {
    const auto v = shell::Form_Load(inputsFor(15360, 11520, programDir.path())).view;
    // panel() counts from 1; panels 2 and 3 start empty, and panel 3 later carries the time left
    // while a matching task runs.
    QCOMPARE(v.panel(1), (view::StatusPanel{QStringLiteral("Готово"), QString()}));
    QCOMPARE(v.panel(2), view::StatusPanel{});
    QCOMPARE(v.panel(3), view::StatusPanel{});
    // Panel 4 shows the layout code passed in StartupInputs, here "RU" from inputsFor.
    QCOMPARE(v.panel(4),
             (view::StatusPanel{QStringLiteral("RU"),
                                QStringLiteral("Щёлкните для переключения  клавиатуры RU/EN")}));
    QCOMPARE(v.panel(5), (view::StatusPanel{QStringLiteral("Справка"),
                                            QStringLiteral("Щелкните для получения справки")}));
}

// Tochka gets the locale's decimal separator and neTochka the other of '.' and ','; a changed
// locale takes effect only through a new Form_Load.
void TestMainWindowView::decimalSeparatorFromLocale() {
    auto in = inputsFor(15360, 11520, programDir.path());
    auto state = shell::Form_Load(in).state;
    QCOMPARE(state.separator.Tochka, QChar(u'.'));
    QCOMPARE(state.separator.neTochka, QChar(u','));
    in.regional = QLocale(QLocale::Russian, QLocale::Russia);
    state = shell::Form_Load(in).state;
    QCOMPARE(state.separator.Tochka, QChar(u','));
    QCOMPARE(state.separator.neTochka, QChar(u'.'));
}

// Only Kontrolix.ini in the program folder may set the language: "Ukr" in the temporary-directory
// copy alone leaves the default Russian.
void TestMainWindowView::langFromProgramFolderOnly() {
    const QString programIni = programDir.filePath(QStringLiteral("Kontrolix.ini"));
    const QString userIni = settings::TemporaryDirectory() + QStringLiteral("Kontrolix.ini");
    QVERIFY(settings::writeINI(userIni, QStringLiteral("Settings"), QStringLiteral("Lang"),
                               QStringLiteral("Ukr"))
                .ok());
    const auto in = inputsFor(15360, 11520, programDir.path());
    QCOMPARE(shell::Form_Load(in).state.language, text::Language::Russian);

    QVERIFY(settings::writeINI(programIni, QStringLiteral("Settings"), QStringLiteral("Lang"),
                               QStringLiteral("Ukr"))
                .ok());
    const auto state = shell::Form_Load(in).state;
    QCOMPARE(state.language, text::Language::Ukrainian);
    // The program-folder file is removed so later slots, which share programDir, start in Russian
    // again; the check also fails if the file was not there.
    QVERIFY(QFile::remove(programIni));
}

// Sizes are in twips; an invalid QSize leaves that picture out of the inputs, and picture is the
// file name Image1 must carry, empty for none.
void TestMainWindowView::background_data() {
    QTest::addColumn<QSize>("jpg");
    QTest::addColumn<QSize>("gif");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("imageSize");
    // The window of a 1024 x 768 screen leaves an area of 15360 x 10330.
    const QSize area(15360, 11520 - 460 - statusHeight - 400);
    // 12000 x 9000 fits inside 15360 x 10330 both ways, so the jpg is stretched over the whole
    // area.
    QTest::newRow("small jpg stretches")
        << QSize(12000, 9000) << QSize() << "ktx.jpg" << true << area;
    // 12000 high is more than 10330, yet being narrower than the area is enough for a stretch.
    QTest::newRow("jpg narrower only stretches")
        << QSize(12000, 12000) << QSize() << "ktx.jpg" << true << area;
    // A jpg wider than the area keeps its own size and is still chosen over the gif given beside
    // it.
    QTest::newRow("large jpg keeps its size")
        << QSize(20000, 12000) << QSize(100, 100) << "ktx.jpg" << false << QSize(20000, 12000);
    // The gif is used only with no jpg, at its own size and never stretched.
    QTest::newRow("gif at its own size")
        << QSize() << QSize(3000, 2000) << "ktx.gif" << false << QSize(3000, 2000);
    // With neither picture Image1 stays visible, with no path and the area's size.
    QTest::newRow("no picture") << QSize() << QSize() << "" << false << area;
}

void TestMainWindowView::background() {
    QFETCH(QSize, jpg);
    QFETCH(QSize, gif);
    QFETCH(QString, picture);
    QFETCH(bool, stretch);
    QFETCH(QSize, imageSize);
    // The pictures are given only as paths under /kx and the sizes set below.
    auto in = inputsFor(15360, 11520, QStringLiteral("/kx"));
    in.pictures.jpgPath = QStringLiteral("/kx/ktx.jpg");
    in.pictures.gifPath = QStringLiteral("/kx/ktx.gif");
    if (jpg.isValid())
        in.pictures.jpgSize = jpg;
    if (gif.isValid())
        in.pictures.gifSize = gif;
    const auto image = shell::Form_Load(in).view.Image1;
    QCOMPARE(image.picture, picture.isEmpty() ? QString() : QStringLiteral("/kx/") + picture);
    QCOMPARE(image.stretch, stretch);
    QCOMPARE(QSize(image.geometry.width, image.geometry.height), imageSize);
    QVERIFY(image.visible);
}

// A command line becomes a request to open a test right after start; with none, openTestNow() is
// false.
void TestMainWindowView::commandLineSetsComLine() {
    auto in = inputsFor(15360, 11520, QStringLiteral("/kx"));
    QVERIFY(!shell::Form_Load(in).openTestNow());
    // The extension's digits give the task: "physics.012" names /kx/physics.ktx at task 12.
    in.commandLine = QStringLiteral("physics.012");
    const auto startup = shell::Form_Load(in);
    QVERIFY(startup.openTestNow());
    QCOMPARE(startup.state.commandLine.fileName, QStringLiteral("/kx/physics.ktx"));
    QCOMPARE(startup.state.commandLine.nom_slade, 12);
    // FileName_ stays empty: the test is only requested here, not yet opened.
    QVERIFY(startup.state.FileName_.isEmpty());
}

// Form_Resize gives the rect a locked window goes back to, full width and 11520 - 460 = 11060
// high; unlocked, it gives nothing and the size is left alone.
void TestMainWindowView::lockedWindowIsPutBack() {
    const ScreenFacts screen{15360, 11520, statusHeight, titleHeight};
    QCOMPARE(shell::Form_Resize(true, screen), std::optional<Rect>(Rect{0, 0, 15360, 11060}));
    QCOMPARE(shell::Form_Resize(false, screen), std::optional<Rect>());
}

void TestMainWindowView::layoutPanelFollowsKeyboard() {
    // The session the main window runs, with no test open.
    testing::SessionFixture f;
    auto in = inputsFor(15360, 11520, programDir.path());
    // The fixture keyboard's current code, which panel 4 then shows as "EN".
    in.layoutCode = f.keyboard.currentCode();
    flow::TestSession session(f.ports(), f.session.env, shell::Form_Load(in));
    QCOMPARE(session.view().panel(4).text, QStringLiteral("EN"));
    f.keyboard.code = QStringLiteral("RU"); // switched outside the program
    // A tick picks up a layout change made outside the program and copies it into panel 4.
    session.tick();
    QCOMPARE(session.view().panel(4).text, QStringLiteral("RU"));
    // Clicking panel 4 switches the layout itself, counted once in keyboard.switches.
    session.statusPanelClicked(4);
    QCOMPARE(session.view().panel(4).text, QStringLiteral("EN"));
    session.statusPanelClicked(1); // "Готово" does not react
    // There is no panel 9; neither this click nor the one on panel 1 switches the layout, so the
    // count stays 1.
    session.statusPanelClicked(9);
    QCOMPARE(f.keyboard.switches, 1);
    f.keyboard.code = QStringLiteral("UN");
    // A layout without its own code is shown as "UN" as it stands.
    session.tick();
    QCOMPARE(session.view().panel(4).text, QStringLiteral("UN"));
    // None of this asks the window to resize.
    QCOMPARE(session.resized(), std::optional<Rect>());
}

// Each row feeds one layout both as a Windows layout number and as a group name, and both readers
// must give the same two-letter code.
void TestMainWindowView::layoutCodes_data() {
    QTest::addColumn<quint32>("windowsLayout");
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("code");
    QTest::newRow("English US") << 0x04090409U << "English (US)"
                                << "EN";
    QTest::newRow("Russian") << 0x04190419U << "Russian"
                             << "RU";
    // Only US English and Russian get their own codes; UK English, Ukrainian and the Russian
    // variant all map to "UN".
    QTest::newRow("English UK") << 0x08090809U << "English (UK)"
                                << "UN";
    QTest::newRow("Ukrainian") << 0x04220422U << "Ukrainian"
                               << "UN";
    QTest::newRow("Russian variant") << 0xF0330419U << "Russian (phonetic)"
                                     << "UN";
    // Nothing read, a zero number or an empty name, also gives "UN".
    QTest::newRow("nothing read") << 0U << ""
                                  << "UN";
}

void TestMainWindowView::layoutCodes() {
    QFETCH(quint32, windowsLayout);
    QFETCH(QString, groupName);
    QFETCH(QString, code);
    QCOMPARE(shell::layoutCodeOfWindowsLayout(windowsLayout), code);
    QCOMPARE(shell::layoutCodeOfGroupName(groupName), code);
}

// programFolder takes KONTROLIX_HOME first, then share/kontrolix under the binary folder's parent,
// then the build-tree path.
void TestMainWindowView::programFolderChoice() {
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString buildTree = QStringLiteral("/src/kontrolix/resources");
    const QByteArray savedHome = qgetenv("KONTROLIX_HOME");
    // Unset so the outside environment cannot decide the first two checks.
    qunsetenv("KONTROLIX_HOME");
    // With no share folder yet, the build-tree path comes back as given, though nothing here
    // creates it.
    QCOMPARE(shell::programFolder(bin, buildTree), buildTree);
    // root/share/kontrolix beside root/bin now exists and wins over the build tree.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("share/kontrolix")));
    QCOMPARE(shell::programFolder(bin, buildTree),
             root.filePath(QStringLiteral("share/kontrolix")));
    // A set KONTROLIX_HOME wins even though the share folder exists.
    qputenv("KONTROLIX_HOME", programDir.path().toUtf8());
    QCOMPARE(shell::programFolder(bin, buildTree), programDir.path());
    // The saved value goes back so later slots run with the environment they started with.
    qputenv("KONTROLIX_HOME", savedHome);
}

QTEST_APPLESS_MAIN(TestMainWindowView)
#include "tst_main_window_view.moc"
