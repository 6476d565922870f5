/*
 * Handles whole-window events during a test. A status panel click switches the keyboard layout or
 * opens help. The Report view shows the last result and may end the program when the clock was set
 * back. About opens modally. Closing the window asks, refuses or goes ahead. For an open
 * first-pass test, queryUnload and closeWithoutQuestion both merge statistics before unload runs.
 * unload closes the media and, for an open test, writes the closing record and ends the journal.
 */
#include "core/flow/session/window_shell.h"

#include "core/flow/answering/room.h"
#include "core/flow/grading/room.h"
#include "core/results/last_result_view.h"
#include "core/tasks/task_row.h"
#include "core/text/datetime.h"
#include "core/view/about_window.h"
#include "core/view/main_window_controls.h"
#include "kontrolix_version.h"

#include <QFile>

namespace kx::flow {
namespace {

const QString helpFile = QStringLiteral("help.chm");
const QString eol = QStringLiteral("\r\n");

// These are the three codes panel 4 can show, and any of them turns a click on the panel into a
// layout switch.
bool isLayoutCode(const QString& text) {
    return text == u"RU" || text == u"EN" || text == u"UN";
}

void helpWithoutTask(SessionContext& session) {
    QString text = QStringLiteral("Чтобы открыть тест, нажмите ОК") + eol + eol +
                   QStringLiteral("Чтобы просмотреть результат последнего тестирования, "
                                  "нажмите Report");
    if (session.view.Command3.visible)
        text += eol + eol + QStringLiteral("Информация о программе - About");
    text += eol + eol + QStringLiteral("Желаете открыть справочную систему?");
    const ports::Message question{QStringLiteral("Справка"), text,
                                  ports::Icon::Information,  ports::Buttons::YesNo,
                                  ports::Answer::No,         false};
    // Help opens at topic 0 only on Yes, and No is the default answer.
    if (session.ports.dialogs.message(question) == ports::Answer::Yes)
        session.ports.help.show(helpFile, 0);
}

void helpForTask(SessionContext& session) {
    // The help window runs between beginPause and endPause. The topic comes from the type column
    // of the task row on screen; a row of 0 or less gives an empty letter, so topic 0 and no help.
    const QDateTime pauseStart = beginPause(session);
    const int row = taskRowOnScreen(session);
    const QString letter =
        row > 0 ? session.model.Tab_vop.cell(static_cast<std::size_t>(row), tasks::typeColumn)
                : QString();
    if (const int topic = helpTopicOf(letter); topic > 0)
        session.ports.help.show(helpFile, topic);
    endPause(session, pauseStart);
}

// The record of a test closed before its end.
void writeClosingRecord(SessionContext& session) {
    const auto& state = session.state;
    // A test closed early never earned the top mark: the presentation is told
    // the slide to go back to.
    if (state.nom_slade != 0) {
        // A test started from a slide hands back nom_slade_no to the presentation and writes no
        // broken-off record.
        reportSaveFailure(session, handBack(session.env.tempFolder, false, state.nom_slade_no));
        return;
    }
    // A repeated pass (povtor nonzero) writes nothing here.
    if (state.povtor != 0)
        return;
    reportSaveFailure(
        session, results::writeBrokenOffRecord(lastResultContext(session), recordValues(session)));
}

} // namespace

int helpTopicOf(const QString& typeLetter) {
    static const QString letters = QStringLiteral("амвунк");
    // Only a one-character text counts; its position in the six-letter list plus one is the topic,
    // so the third letter gives 3 and anything else gives 0.
    const auto index = typeLetter.size() == 1 ? letters.indexOf(typeLetter.at(0)) : -1;
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

void statusPanelClick(SessionContext& session, int panel) {
    // Panel numbers outside 1..statusPanelCount are ignored.
    if (panel < 1 || panel > view::statusPanelCount)
        return;
    const QString text = session.view.panel(panel).text;
    if (isLayoutCode(text)) {
        session.ports.keyboard.switchToPrevious();
        // The layout in effect after the switch is read back from the keyboard and shown, rather
        // than assumed.
        session.memory.last_layout = session.ports.keyboard.currentCode();
        session.view.panel(4).text = session.memory.last_layout;
        // Typing goes on at once in the new layout.
        if (session.view.Frame1.visible && session.view.Text1.visible)
            requestFocus(session.view, QStringLiteral("Text1"));
    } else if (text == u"Справка") {
        if (session.view.Frame1.visible)
            helpForTask(session);
        else
            helpWithoutTask(session);
    }
}

void showLastResult(SessionContext& session) {
    results::ResultViewInput input;
    input.temporaryFolder = session.env.tempFolder;
    input.Rez_test = session.state.Rez_test;
    input.language = session.state.language;
    input.Zapret = session.model.options.Zapret;
    input.time = session.model.header.time;
    const results::ResultView shown = results::viewLastResult(input, session.ports.clock);
    // panel5 and message are optional, and each is applied only when the result view produced it.
    if (shown.panel5)
        session.view.panel(5).text = *shown.panel5;
    if (shown.message)
        session.ports.dialogs.message(*shown.message);
    // Without a task frame on screen the view ends here, and the clock handling below applies only
    // during a task.
    if (!session.view.Frame1.visible)
        return;
    const auto outcome = results::afterResultView(shown.Myt1, shown.time1, session.ports.clock);
    // A clock set back reports itself and ends the program; otherwise the header time becomes the
    // value afterResultView computed.
    if (outcome.endProgram) {
        clockSetBackStop(session);
        session.quitRequested = true;
    } else
        session.model.header.time = outcome.time;
}

void showAbout(SessionContext& session) {
    view::AboutWindow about(QString::fromLatin1(programVersion), session.env.programFolder,
                            session.ports.measure, session.ports.shell, session.ports.help);
    session.ports.about.run(about);
}

bool queryUnload(SessionContext& session) {
    auto& state = session.state;
    // With no open test, or on a repeated pass, the window closes at once.
    if (!state.data_open || state.povtor != 0)
        return true;
    if (session.model.options.Zapret) {
        // Under Zapret the first attempt is refused and flagged in ZapUnload, showing an image for
        // 10 ticks; a later attempt drops alwaysOnTop and lets the close proceed.
        if (!state.ZapUnload) {
            state.ZapUnload = true;
            if (showImage2(session, QStringLiteral("QueryUnload.gif")))
                session.memory.image2Ticks = 10; // 3000 ms of the 300 ms clock
            return false;
        }
        session.view.alwaysOnTop = false;
    } else {
        const ports::Message question{QStringLiteral("Тест не закончен !"),
                                      QStringLiteral("Вы действительно хотите завершить работу?"),
                                      ports::Icon::Error,
                                      ports::Buttons::YesNo,
                                      ports::Answer::No,
                                      false};
        // Any answer but Yes keeps the window open.
        if (session.ports.dialogs.message(question) != ports::Answer::Yes)
            return false;
    }
    // Statistics are merged only once the close goes ahead.
    updateStatistics(session);
    return true;
}

void closeWithoutQuestion(SessionContext& session) {
    const auto& state = session.state;
    if (state.data_open && state.povtor == 0) {
        session.view.alwaysOnTop = false;
        updateStatistics(session);
    }
    unload(session);
}

void unload(SessionContext& session) {
    session.ports.media.close();
    // Without an open test only the media is closed.
    if (!session.state.data_open)
        return;
    writeClosingRecord(session);
    journalEnd(session);
}

} // namespace kx::flow
