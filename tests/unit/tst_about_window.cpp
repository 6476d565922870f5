// The About window's view-model: texts and version, the note placed under the
// description as tall as its text, the links through the desktop (a refusal
// changes nothing on the window), the help button, and the About button of
// the main window opening it.
#include "core/flow/session/window_shell.h"
#include "core/view/about_window.h"
#include "kontrolix_version.h"
#include "session_fixture.h"

#include <QtTest>

using namespace kx;
using kx::testing::SessionFixture;

// Each slot builds its own SessionFixture, so no fake shell, help or measurer state carries over
// from one slot to the next.
class TstAboutWindow : public QObject {
    Q_OBJECT

private slots:
    void textsAndLayout();
    void linksAndHelp();
    void aboutButtonOpensIt();
};

void TstAboutWindow::textsAndLayout() {
    SessionFixture f;
    f.measure.charactersPerLine = 40; // the description takes three lines
    f.putInProgramFolder(QStringLiteral("about_emblem.png"));
    // The window takes everything it needs from the fixture: the version text, the program folder
    // where pictures are looked up, the fake measurer that decides how many lines a text takes,
    // and the fake shell and help.
    const view::AboutWindow about(QStringLiteral("1.2"), f.session.env.programFolder, f.measure,
                                  f.shell, f.help);
    const view::AboutView& v = about.view();
    QCOMPARE(v.caption, QStringLiteral("About Kontrolix"));
    QCOMPARE(v.widthTwips, 5730);
    QCOMPARE(v.heightTwips, 3570);
    QVERIFY(v.lblVersion.caption.endsWith(QStringLiteral(" 1.2")));
    QCOMPARE(v.lblDescription.caption,
             QStringLiteral("Программа для проведения компьютерного тестового контроля знаний "
                            "(без редактора тестов)."));
    QCOMPARE(v.lblDescription.foreColor, (view::Rgb{0, 0, 128}));
    // Three lines of 240 twips each give 720 twips, so the label's height follows the measured
    // text and not a fixed size.
    QCOMPARE(v.lblDescription.geometry.height, 3 * 240);
    // The web link sits 70 twips below the description's bottom, so it moves down whenever the
    // description grows.
    QCOMPARE(v.lb_web2.geometry.top, v.lblDescription.geometry.bottom() + 70);
    QCOMPARE(v.lb_web2.toolTip, view::programSite());
    // The visible link caption carries a leading blank, while lb_web2 holds the bare address as
    // its tool tip.
    QCOMPARE(v.lb_web1.caption, u' ' + view::programSite());
    QCOMPARE(v.lb_web1.toolTip, QStringLiteral("Сайт программы"));
    QCOMPARE(v.lb_mail.toolTip, QStringLiteral("Написать письмо"));
    QCOMPARE(v.lb_mail.foreColor, (view::Rgb{0, 0, 192}));
    QCOMPARE(v.Image1.geometry.top, 248);
    QVERIFY(v.Image1.visible);
    QVERIFY(!v.Image2.visible); // its picture is not in the program's folder
    QVERIFY(v.lblDisclaimer.font.bold);
    QCOMPARE(v.Command1.caption, QStringLiteral("&Справка"));
    QCOMPARE(v.cmdOK.caption, QStringLiteral("&OK"));
}

void TstAboutWindow::linksAndHelp() {
    SessionFixture f;
    view::AboutWindow about(QStringLiteral("1.2"), f.session.env.programFolder, f.measure, f.shell,
                            f.help);
    // Each click hands one address to the shell, and opened keeps them in click order; the mail
    // address gets the mailto: prefix.
    about.webClicked();
    about.mailClicked();
    QCOMPARE(f.shell.opened,
             (QStringList{view::programSite(), QStringLiteral("mailto:") + view::programMail()}));
    QCOMPARE(about.Success, 1);
    // From here the fake shell refuses, Success drops to 0, and lb_web1 must still equal the
    // snapshot taken before the click.
    f.shell.works = false;
    const view::AboutView before = about.view();
    about.webClicked();
    QCOMPARE(about.Success, 0);
    QCOMPARE(about.view().lb_web1, before.lb_web1);
    about.helpClicked();
    QCOMPARE(f.help.shown, (QList<QPair<QString, int>>{{QStringLiteral("Kontrolix.chm"), 0}}));
}

void TstAboutWindow::aboutButtonOpensIt() {
    SessionFixture f;
    // The callback acts as the person's click on the window while it is shown, so one help request
    // proves showAbout handed over a live window.
    f.about.clicks = [](view::AboutWindow& window) { window.helpClicked(); };
    flow::showAbout(f.session);
    QCOMPARE(f.about.shown.size(), 1);
    // The version comes from programVersion and not from a literal, so showAbout passes the
    // build's own version.
    QCOMPARE(f.about.shown[0].lblVersion.caption,
             QStringLiteral("Контроликс, версия ") + QString::fromLatin1(programVersion));
    QCOMPARE(f.help.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TstAboutWindow)
#include "tst_about_window.moc"
