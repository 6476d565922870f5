/*
 * Builds the protocol sheet from the session's state and writes it at the end of a test.
 * protocolSheetOf gathers the person and start time from row 0 of Protok_tab, the end time from
 * the session clock, the percentage and the answered rows, and passes them to
 * results::protocolSheet. writeProtocol marks the status bar busy, prints that sheet when the
 * header's p_print is set, saves it through the workbook port and shows any failure in a message.
 * It then sets panel 1 to "Готово" and clears busy.
 */
#include "core/flow/grading/protocol_writer.h"

#include "core/flow/grading/grading_texts.h"
#include "core/results/protocol_save.h"
#include "core/text/datetime.h"

namespace kx::flow {
namespace {

// Protok_tab is indexed by column first, then row. Row 0 holds the person (column 0) and the start
// time (column 1); later rows hold one answered task each across five columns.
const QString& protocolCell(const RunState& state, int column, int row) {
    return state.Protok_tab[static_cast<std::size_t>(column)].at(static_cast<std::size_t>(row));
}

std::vector<results::ProtocolRow> protocolRows(const RunState& state) {
    std::vector<results::ProtocolRow> rows;
    // Data rows run from 1 to P_num - 1, capped at maxPositions, because row 0 is the heading. For
    // example, P_num = 4 gives rows 1, 2 and 3, and P_num = 1 gives no rows at all.
    const int last = std::min(state.P_num - 1, maxPositions);
    for (int i = 1; i <= last; ++i)
        rows.push_back({protocolCell(state, 0, i), protocolCell(state, 1, i),
                        protocolCell(state, 2, i), protocolCell(state, 3, i),
                        protocolCell(state, 4, i)});
    return rows;
}

// The printer gets a PDF path beside the test, named after the person (Protok). A returned pdfPath
// is named in status panel 2. Only when nothing was printed and no PDF exists is the error shown,
// as a warning.
void printProtocol(SessionContext& session, const ports::ProtocolSheet& sheet) {
    const RunState& state = session.state;
    const QString pdf =
        results::protocolPath(state.FilenamePath, state.Protok, QStringLiteral(".pdf"));
    const ports::PrintOutcome outcome = session.ports.printer.print(sheet, state.Protok, pdf);
    if (!outcome.pdfPath.isEmpty())
        session.view.panel(2).text =
            QStringLiteral("Нет принтера: протокол для печати сохранён в файле ") + outcome.pdfPath;
    if (!outcome.printed && outcome.pdfPath.isEmpty()) {
        ports::Message message;
        message.title = QStringLiteral("Печать протокола");
        message.icon = ports::Icon::Warning;
        message.text =
            QStringLiteral("Протокол тестирования не удалось напечатать:\n") + outcome.error;
        session.ports.dialogs.message(message);
    }
}

} // namespace

ports::ProtocolSheet protocolSheetOf(const SessionContext& session) {
    const RunState& state = session.state;
    results::ProtocolInput input;
    input.ukrainian = isUkrainian(session.state);
    input.FileName = state.FileName;
    input.test_name = session.model.header.test_name;
    input.person = protocolCell(state, 0, 0);
    input.startedAt = protocolCell(state, 1, 0);
    input.endedAt = text::dateTimeText(session.ports.clock.now());
    input.rightPercent = oneDecimalText(gainedPercent(state), state.separator);
    input.txt_2 = session.model.header.txt_2;
    input.rows = protocolRows(state);
    input.separator = state.separator;
    return results::protocolSheet(input);
}

void writeProtocol(SessionContext& session) {
    session.view.panel(1).text = QStringLiteral("Запись протокола ...");
    // showNow lets the status text and busy state appear before the printing and saving that
    // follow.
    session.view.busy = true;
    if (session.showNow)
        session.showNow();
    const ports::ProtocolSheet sheet = protocolSheetOf(session);
    if (session.model.header.p_print)
        printProtocol(session, sheet);
    results::ProtocolSave where;
    where.FilenamePath = session.state.FilenamePath;
    where.Protok = session.state.Protok;
    where.EX_ver = session.state.EX_ver;
    where.tempFolder = session.env.tempFolder;
    where.ukrainian = isUkrainian(session.state);
    const results::ProtocolSaved saved =
        results::saveProtocol(session.ports.workbooks, sheet, where);
    // A save failure is only reported, and the status is still reset below, so the end of the test
    // goes on.
    if (saved.failure)
        session.ports.dialogs.message(*saved.failure);
    session.view.panel(1).text = QStringLiteral("Готово");
    session.view.busy = false;
}

} // namespace kx::flow
