/*
 * Builds the start-up state: the design view fitted to the screen, the regional decimal separator,
 * the interface language from Kontrolix.ini and the test named on the command line.
 */
#include "core/shell/startup.h"

#include "core/settings/ini_file.h"

namespace kx::shell {

QString readLang(const QString& programFolder) {
    return settings::sGetINI(programFolder + u'/' + QLatin1String(settings::settingsFileName),
                             QLatin1String(settings::settingsSection), QStringLiteral("Lang"),
                             QStringLiteral("Rus"));
}

Startup Form_Load(const StartupInputs& inputs) {
    Startup startup;
    startup.view = view::designView();
    view::MainWindowView& v = startup.view;
    ShellState& state = startup.state;
    state.ZapUnload = 0;
    state.separator = text::separatorOf(inputs.regional);
    v.panel(5).toolTip = QStringLiteral("Щелкните для получения справки");
    v.panel(4).text = inputs.layoutCode;
    state.Soot_OK = 0;
    state.language = text::languageOfSetting(readLang(inputs.programFolder));
    // Layout goes first because placeBackground compares Image1's laid-out size with the picture's
    // to decide on stretching.
    layOutWindow(v, inputs.screen);
    placeBackground(v, inputs.pictures);
    state.FileName_.clear();
    // A command line that names no test leaves com_line at 0, so openTestNow() is false.
    state.commandLine = parseCommandLine(inputs.commandLine, inputs.programFolder);
    return startup;
}

} // namespace kx::shell
