/*
 * Writes the running session's result files and accounts for pauses. lastResultContext and
 * recordValues package the temp folder, clock, random source, separator and totals for the results
 * writers. updateStatistics journals a Merging note, merges through results::sts while showing any
 * wait for access, journals a Merged note, and on failure may ask whether to keep reporting.
 * beginPause and endPause take the time spent outside the test off the limit. A clock set back
 * stops the program through clockSetBackStop, after its record.
 */
#include "core/flow/grading/session_files.h"

#include "core/text/datetime.h"

#include "core/settings/ini_file.h"

namespace kx::flow {
namespace {

// "No write access" only where that is the cause; a full disk or a failed
// replace is named as such, or the teacher looks for the wrong fault.
bool accessDenied(files::SaveFailure failure) {
    using files::SaveFailure;
    // Only these three failures count as missing write access; every other failure is described by
    // files::failureReason.
    return failure == SaveFailure::NoPermission || failure == SaveFailure::ReadOnlyFile ||
           failure == SaveFailure::ReadOnlyFileSystem;
}

QString statisticsFailureText(const QString& FileName_sts, const files::SaveOutcome& write) {
    if (accessDenied(write.failure))
        return QStringLiteral("Невозможно обновить статистику ответов, так как нет доступа "
                              "для записи файла ") +
               FileName_sts;
    return QStringLiteral("Невозможно обновить статистику ответов в файле ") + FileName_sts +
           QStringLiteral(": ") + files::failureReason(write);
}

void askAboutStatisticsFailure(SessionContext& session, const files::SaveOutcome& write) {
    ports::Message message;
    message.title = QStringLiteral("Kontrolix");
    message.text = statisticsFailureText(session.state.FileName_sts, write) +
                   QStringLiteral("\r\n\r\nСообщать о подобных ошибках?");
    message.icon = ports::Icon::Warning;
    message.buttons = ports::Buttons::YesNo;
    message.defaultButton = ports::Answer::No;
    // Any answer but No just returns. No stores WriteSTS_Msg = "0", which updateStatistics checks
    // before asking again; a failure to store it is reported.
    if (session.ports.dialogs.message(message) != ports::Answer::No)
        return;
    reportSettingsFailure(
        session, settings::writeINI(session.env.userSettingsFile(), settings::settingsSection,
                                    QStringLiteral("WriteSTS_Msg"), QStringLiteral("0")));
}

// Another computer of the class may hold the file for a moment: the wait
// shows in the status bar.
results::StsResult mergeShowingTheWait(SessionContext& session, const results::StsInput& input) {
    // The status text and busy flag are restored only if the wait callback ran, so a merge without
    // waiting leaves the status bar alone.
    const QString before = session.view.panel(1).text;
    const bool wasBusy = session.view.busy;
    bool waited = false;
    const auto waiting = [&session, &waited] {
        waited = true;
        session.view.panel(1).text = QStringLiteral("Ожидание доступа к файлу статистики ...");
        session.view.busy = true;
        if (session.showNow)
            session.showNow();
    };
    const auto result = results::sts(input, session.state.sts_wr, waiting);
    if (waited) {
        session.view.panel(1).text = before;
        session.view.busy = wasBusy;
    }
    return result;
}

} // namespace

results::LastResultContext lastResultContext(SessionContext& session) {
    return {session.env.tempFolder, session.ports.clock, session.ports.random,
            session.state.separator};
}

results::RecordValues recordValues(const SessionContext& session) {
    results::RecordValues values;
    values.test_name = session.model.header.test_name;
    values.Sum_ok = session.state.Sum_ok;
    values.Sum_bal = session.state.Sum_bal;
    return values;
}

results::StsResult updateStatistics(SessionContext& session) {
    results::StsInput input;
    input.FileName_sts = session.state.FileName_sts;
    input.settingsFile = session.env.userSettingsFile();
    input.nom_last_vop = session.model.header.nom_last_vop;
    input.Col_otv = session.state.Col_otv;
    input.Dol_otv = session.state.Dol_otv;
    input.KorrectBals = session.model.options.KorrectBals;
    input.separator = session.state.separator;
    // The Merging note is journaled only while sts_wr is unset; the same flag also goes to
    // results::sts.
    if (!session.state.sts_wr)
        journalMerging(session);
    const auto result = mergeShowingTheWait(session, input);
    // Both Written and SwitchedOff produce a Merged note, which recovery's statisticsMerged takes
    // as final.
    if (result.outcome == results::StsOutcome::Written ||
        result.outcome == results::StsOutcome::SwitchedOff)
        journalNote(session, {{}, results::JournalNoteKind::Merged, false, 0, {}});
    // The question is asked only for WriteFailed, and only while the user settings do not hold
    // WriteSTS_Msg = "0".
    if (result.outcome == results::StsOutcome::WriteFailed &&
        settings::sGetINI(input.settingsFile, settings::settingsSection,
                          QStringLiteral("WriteSTS_Msg"), settings::notSet) != u"0") {
        session.view.panel(5).toolTip = QStringLiteral("Щелкните для получения справки");
        askAboutStatisticsFailure(session, result.write);
    }
    return result;
}

QDateTime beginPause(SessionContext& session) {
    const QDateTime start = session.ports.clock.now();
    session.state.Myt1 = text::dateTimeText(start);
    session.state.time1 = session.model.header.time;
    return start;
}

void endPause(SessionContext& session, const QDateTime& pauseStart) {
    auto& state = session.state;
    // secsTo gives whole seconds. For example, time1 = 120 and a 45-second help visit leave time =
    // 75. A negative span means the clock was set back during the pause.
    state.Myt2 = static_cast<std::int32_t>(pauseStart.secsTo(session.ports.clock.now()));
    if (state.Myt2 >= 0) {
        session.model.header.time = state.time1 - static_cast<float>(state.Myt2);
        return;
    }
    clockSetBackStop(session);
    // The program ends after the clock-set-back record.
    session.quitRequested = true;
}

// The message comes first and the record after it, followed by the end of the journal.
void clockSetBackStop(SessionContext& session) {
    ports::Message message;
    message.title = QStringLiteral("Манипуляции с системным временем");
    message.text =
        QStringLiteral("Изменение системного времени во время работы программы недопустимо!");
    message.icon = ports::Icon::Error;
    session.ports.dialogs.message(message);
    const files::SaveOutcome record =
        results::writeClockSetBackRecord(lastResultContext(session), recordValues(session));
    // The program ends on this record: nothing is left to finish later.
    journalEnd(session);
    // A record made read-only is left alone on purpose: nothing to report.
    if (record.failure != files::SaveFailure::ReadOnlyFile)
        reportSaveFailure(session, record);
}

} // namespace kx::flow
