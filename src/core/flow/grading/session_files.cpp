#include "core/flow/grading/session_files.h"

#include "core/text/datetime.h"

namespace kx::flow {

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
    const auto result = results::sts(input, session.state.sts_wr, session.ports.dialogs);
    if (result.failureQuestionShown)
        session.view.panel(5).toolTip = QStringLiteral("Щелкните для получения справки");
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
    state.Myt2 = static_cast<std::int32_t>(pauseStart.secsTo(session.ports.clock.now()));
    if (state.Myt2 >= 0) {
        session.model.header.time = state.time1 - static_cast<float>(state.Myt2);
        return;
    }
    results::clockSetBackStop(lastResultContext(session), recordValues(session),
                              session.ports.dialogs);
    session.quitRequested = true;
}

} // namespace kx::flow
