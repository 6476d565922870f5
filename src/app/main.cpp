// Kontrolix: wires the real ports, keeps one copy per user, builds the main
// window from the start-up sequence and waits for the person.
#include "core/shell/idle_session.h"
#include "core/shell/program_folder.h"
#include "core/shell/single_instance.h"
#include "core/shell/startup.h"
#include "platform/keyboard_layout_factory.h"
#include "platform/local_instance_channel.h"
#include "ui/control_render.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/startup_inputs.h"

#include <QApplication>
#include <QScreen>

namespace {

// The arguments as one line, as the test's name may hold blanks.
QString commandLineOf(const QApplication& app) {
    QStringList arguments = app.arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(u' ');
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kontrolix"));
    kx::ui::installFontSubstitutes();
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
    const QString folder =
        kx::shell::programFolder(QApplication::applicationDirPath(), KONTROLIX_BUILD_TREE_HOME);
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto inputs = kx::ui::gatherStartupInputs(folder, commandLineOf(app), *keyboard, screen);
    // The test named on the command line is kept in the session's state
    // (com_line, nom_slade, the file name) for the OK logic that opens it.
    kx::shell::IdleSession session(kx::shell::Form_Load(inputs), inputs.screen, *keyboard);
    kx::ui::MainWindow window(session, kx::ui::TwipsScale::of(screen));
    channel.setFrontHandler([&window] { return window.comeToFrontIfIdle(); });
    window.show();
    return QApplication::exec();
}
