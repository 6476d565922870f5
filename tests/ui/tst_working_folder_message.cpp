// An unusable working folder, as the built program meets it at start: the
// real message box names the folder and the reason over the main window,
// which stays up once the message is read.
#include "core/flow/session/test_session.h"
#include "session_fixture.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace kx;

class TestWorkingFolderMessage : public QObject {
    Q_OBJECT
private slots:
    void messageShowsAtStart() {
        QTemporaryDir dir;
        // The working folder is named through KONTROLIX_TEMP as a symbolic link to a real folder,
        // so the path exists yet must be refused, and the message has to name the link's own path
        // rather than the folder it points to.
        const QString link = dir.filePath("work");
        QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        QVERIFY(QFile::link(dir.filePath("elsewhere"), link));
        qputenv("KONTROLIX_TEMP", link.toUtf8());
        testing::SessionFixture f;
        flow::Environment env = f.session.env;
        // openWorkingFolder is called while the variable is set. The variable is removed right
        // after, so nothing later in the process sees it.
        env.useWorkingFolder(settings::openWorkingFolder());
        qunsetenv("KONTROLIX_TEMP");

        ui::QtDialogs dialogs;
        shell::StartupInputs inputs;
        inputs.screen = env.screen;
        inputs.programFolder = env.programFolder;
        flow::TestSession session(
            flow::SessionPorts{dialogs, f.clock, f.random, f.keyboard, f.measure, f.pictures,
                               f.media, f.tones, f.help, f.windows, f.dictionaries,
                               f.spellingWindow, f.shell, f.about, f.workbooks, f.printer},
            env, shell::Form_Load(inputs));
        ui::MainWindow window(session, ui::TwipsScale(96, 96));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList texts;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            texts << box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        });
        poll.start(20);
        // start runs from the event loop after the window is exposed and the poll is already
        // running, so the message opens over a window that is up.
        QTimer::singleShot(0, &window, [&session] { session.start(); });
        QTRY_COMPARE(texts.size(), 1);
        // Ten poll periods of 20 ms pass, so a second message, if one opened, would be caught and
        // counted.
        QTest::qWait(200); // no second message follows
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(link + " не может быть использована: это символическая ссылка"),
                 qPrintable(texts[0]));
        QCOMPARE(title, QStringLiteral("Kontrolix"));
        QCOMPARE(icon, QMessageBox::Warning);
        // Accepting the warning must leave the main window shown.
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(TestWorkingFolderMessage)
#include "tst_working_folder_message.moc"
