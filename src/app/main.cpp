// Kontrolix: wires the real ports, keeps one copy per user, builds the main
// window from the start-up sequence and opens the test named on the command
// line, if any.
#include "core/flow/session/test_session.h"
#include "core/ports/system_random.h"
#include "core/settings/temporary_directory.h"
#include "core/shell/program_folder.h"
#include "core/shell/single_instance.h"
#include "core/shell/startup.h"
#include "kontrolix_version.h"
#include "platform/desktop_shell.h"
#include "platform/font_warm_up.h"
#include "platform/keyboard_layout_factory.h"
#include "platform/local_instance_channel.h"
#include "platform/qt_pictures.h"
#include "platform/qt_translations.h"
#include "platform/spelling_module.h"
#include "platform/system_clock.h"
#include "platform/termination_signals.h"
#include "platform/workbook_module.h"
#include "ui/about_dialog.h"
#include "ui/app_style.h"
#include "ui/background_picture.h"
#include "ui/control_render.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/media_module.h"
#include "ui/print_module.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_modal_windows.h"
#include "ui/qt_text_measure.h"
#include "ui/spelling_dialog.h"
#include "ui/startup_inputs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <string_view>

namespace {

// The arguments as one line, as the test's name may hold blanks.
QString commandLineOf(const QApplication& app) {
    QStringList arguments = app.arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(u' ');
}

kx::flow::Environment environmentOf(const QString& programFolder,
                                    const kx::shell::StartupInputs& inputs,
                                    const kx::ui::TwipsScale& scale) {
    kx::flow::Environment environment;
    environment.programFolder = programFolder;
    environment.useWorkingFolder(kx::settings::openWorkingFolder());
    environment.screen = inputs.screen;
    environment.twipsPerPixelX = scale.twipsPerPixelX();
    environment.twipsPerPixelY = scale.twipsPerPixelY();
    return environment;
}

// The program's folder before the application exists: Qt finds the binary's
// folder through /proc/self/exe as well. Elsewhere the guess may differ from
// the folder found later, which costs only the early work.
QString programFolderBeforeApplication() {
    const QString binary = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return kx::shell::programFolder(QFileInfo(binary).path(), KONTROLIX_BUILD_TREE_HOME);
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before any window or display is needed.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("kontrolix %s\n", kx::programVersion);
        return 0;
    }
    // Past a file size limit a write fails with an error the program reports,
    // instead of the signal ending it in the middle of a test.
    std::signal(SIGXFSZ, SIG_IGN);
    // Under X the window's changes go to the server over the socket instead
    // of shared memory: with shared memory every redraw waits for the server
    // and wakes the program once more when it is done, each second of a test.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Decoded while the application connects to the display and the window
    // is built; taken by the window's first drawing.
    kx::ui::EarlyBackground background(programFolderBeforeApplication() +
                                       QStringLiteral("/ktx.jpg"));
    // Read while the application connects to the display; waited for before
    // the first text is measured.
    kx::platform::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    kx::ui::installAppStyle();
    QApplication::setApplicationName(QStringLiteral("Kontrolix"));
    kx::ui::installFontSubstitutes();
    const QString folder =
        kx::shell::programFolder(QApplication::applicationDirPath(), KONTROLIX_BUILD_TREE_HOME);
    // Without Qt's translation the standard buttons and file dialog stay English.
    kx::platform::installQtTranslation(app,
                                       kx::text::languageOfSetting(kx::shell::readLang(folder)));
    kx::ui::QtDialogs dialogs;

    kx::platform::LocalInstanceChannel channel;
    switch (kx::shell::lo(channel, dialogs)) {
    case kx::shell::InstanceDecision::Run:
        break;
    case kx::shell::InstanceDecision::EndSilently:
        return 0;
    case kx::shell::InstanceDecision::EndAfterMessage:
        return 1;
    }

    const auto keyboard = kx::platform::makeKeyboardLayout();
    fonts.wait();
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto inputs = kx::ui::gatherStartupInputs(folder, commandLineOf(app), *keyboard, screen);
    const auto scale = kx::ui::TwipsScale::of(screen);

    kx::platform::SystemClock clock;
    kx::ports::SeededRandom random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    kx::ui::QtTextMeasure measure;
    kx::platform::QtPictures pictures;
    // Loaded when first played: most tests play nothing.
    kx::ui::LazyMedia media;
    kx::ui::LazyTones tones;
    const kx::shell::Startup startup = kx::shell::Form_Load(inputs);
    kx::ui::ProgramHelp help(folder, startup.state.language == kx::text::Language::Ukrainian);
    // Loaded when a workbook is first made or read: most tests keep no protocol.
    kx::platform::LazyWorkbooks workbooks;
    // Loaded when a sheet is first printed: most tests print nothing.
    kx::ui::LazyPrinter printer;
    // While the matching window counts the time, the main window shows it.
    kx::ui::MainWindow* windowShown = nullptr;
    kx::ui::QtModalWindows windows(random, [&windowShown](float seconds) {
        if (windowShown != nullptr)
            windowShown->matchingTimeLeft(seconds);
    });

    // Loaded when the first word is checked: most tests check no spelling.
    kx::platform::LazyDictionaries dictionaries;
    kx::platform::DesktopShell shell;
    kx::ui::QtAboutDialog about;
    kx::ui::QtSpellingWindow spellingWindow([&windowShown] {
        if (windowShown != nullptr)
            windowShown->render();
    });

    kx::flow::TestSession session(kx::flow::SessionPorts{dialogs, clock, random, *keyboard, measure,
                                                         pictures, media, tones, help, windows,
                                                         dictionaries, spellingWindow, shell, about,
                                                         workbooks, printer},
                                  environmentOf(folder, inputs, scale), startup);
    kx::ui::MainWindow window(session, scale);
    windowShown = &window;
    session.context().showNow = [&window] {
        window.render();
        window.repaint();
    };
    windows.setParentWindow(&window);
    spellingWindow.setParentWindow(&window);
    about.setParentWindow(&window);
    // A message opened inside a procedure shows over the window as that
    // procedure has left it (the clock's tick draws only when it returns).
    const auto drawWindow = [&window] { window.render(); };
    dialogs.setBeforeOpening(drawWindow);
    windows.setBeforeOpening(drawWindow);
    media.setVideoHost([&window] { return window.videoHost(); });
    channel.setFrontHandler([&window] { return window.comeToFrontIfIdle(); });
    window.show();
    // The test named on the command line opens once the window is up.
    QTimer::singleShot(0, &window, [&session, &window] {
        session.start();
        window.render();
    });
    // A rule that ends the program (slide paths, the clock set back) ends it
    // here, once the procedure that ended it has returned.
    QObject::connect(&window, &kx::ui::MainWindow::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // Logout, shutdown or kill: the closing steps without the question, then
    // out of every event loop at once (a message box may be open).
    kx::platform::TerminationSignals endingSignals;
    QObject::connect(&endingSignals, &kx::platform::TerminationSignals::received, &app, [&session] {
        session.terminated();
        QCoreApplication::exit(0);
    });
    // A desktop logout asks through the session manager before any signal.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&session](QSessionManager&) { session.terminated(); });
    return QApplication::exec();
}
