/*
 * Keeps a journal of the run in an append file in the temporary folder. journalStart opens a fresh
 * file and writes the start record built from the run state and header, journalAnswer and
 * journalNote add one record each, and journalEnd closes and deletes the file. Every writer does
 * nothing while the journal is closed, so after a failed open or write the run carries on without
 * it. A failed open or append closes and removes the file, and the person is warned only the first
 * time after each journal start.
 */
#include "core/flow/record/journal.h"

#include "core/results/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace kx::flow {
namespace {

// Statistics files are small; a larger one is fingerprinted by its start.
constexpr qint64 statisticsReadLimit = 64LL << 20;

// A journal missing a record would be finished wrongly later: it goes whole.
void warnOnce(SessionContext& session, const files::SaveOutcome& outcome) {
    // Closing first makes later appends see isOpen false and return at once, so one failure is not
    // reported again with every answer.
    session.journal.close();
    QFile::remove(outcome.path);
    // The flag is cleared only by journalStart, so each new journal may warn once.
    if (session.memory.journalFailureShown)
        return;
    session.memory.journalFailureShown = true;
    ports::Message message;
    message.title = QStringLiteral("Kontrolix");
    message.text = QStringLiteral("Не удаётся вести журнал тестирования в файле ") + outcome.path +
                   QStringLiteral(": ") + files::failureReason(outcome) +
                   QStringLiteral(".\r\nТестирование продолжается, но если программа будет "
                                  "прервана, ответы не сохранятся.");
    message.icon = ports::Icon::Warning;
    session.ports.dialogs.message(message);
}

void append(SessionContext& session, QByteArrayView record) {
    if (!session.journal.isOpen())
        return;
    if (const auto outcome = session.journal.append(record); !outcome.ok())
        warnOnce(session, outcome);
}

results::JournalStart startRecord(const SessionContext& session) {
    const RunState& state = session.state;
    const auto& h = session.model.header;
    results::JournalStart s;
    s.at = session.ports.clock.now();
    const QFileInfo test(state.FileName);
    s.testPath = state.FileName;
    s.testSize = test.size();
    s.testModifiedMs = test.lastModified().toMSecsSinceEpoch();
    // The task list is capped at maxPositions: a col_vop of 12000 still records only positions 1
    // to 10000, and index 0 is skipped.
    for (int i = 1; i <= std::min(h.col_vop, maxPositions); ++i)
        s.tasks.push_back(state.Nom_vop[static_cast<std::size_t>(i)]);
    s.protocol = h.Protokol;
    // Row 0 of the protocol table is read only when the test keeps a protocol.
    if (h.Protokol) {
        s.person = state.Protok_tab[0][0];
        s.startedAt = state.Protok_tab[1][0];
    }
    s.testName = h.test_name;
    s.statisticsPath = state.FileName_sts;
    s.lastRow = h.nom_last_vop;
    s.correctWeights = session.model.options.KorrectBals;
    s.point = state.separator.Tochka;
    s.notPoint = state.separator.neTochka;
    s.testFolder = state.FilenamePath;
    s.protocolExtension = state.EX_ver;
    s.sumBal = state.Sum_bal;
    s.ukrainian = state.language == text::Language::Ukrainian;
    s.statisticsDone = state.sts_wr;
    return s;
}

// The protocol cells of the row just booked into cells (its capacity kept);
// none for a test without a protocol.
void takeProtocolRow(const SessionContext& session, QStringList& cells) {
    const RunState& state = session.state;
    const int row = state.P_num - 1;
    // P_num is the next row to write, so the row just booked is P_num - 1; a P_num of 1 means no
    // row yet and gives no cells.
    if (!session.model.header.Protokol || row < 1 || row > maxPositions) {
        cells.clear();
        return;
    }
    cells.resize(5);
    for (int column = 0; column < 5; ++column)
        cells[column] =
            state.Protok_tab[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

} // namespace

void journalStart(SessionContext& session) {
    session.journal.close();
    session.memory.journalFailureShown = false;
    // The journal stays closed, so every later journal call returns at once.
    if (session.env.tempFolder.isEmpty())
        return; // the unusable folder was told at start-up
    const QString path = results::journalPath(session.env.tempFolder);
    QFile::remove(path);
    if (const auto opened = session.journal.open(path); !opened.ok()) {
        warnOnce(session, opened);
        return;
    }
    append(session, results::journalRecord(startRecord(session)));
}

void journalAnswer(SessionContext& session, int t) {
    if (!session.journal.isOpen() || t < 1 || t > maxPositions)
        return;
    const RunState& state = session.state;
    const auto row = static_cast<std::size_t>(t);
    results::JournalAnswer a;
    a.at = session.ports.clock.now();
    a.pass = state.povtor;
    a.position = state.nt;
    a.row = t;
    a.points = state.Sum_otv;
    a.maxPoints = state.Max_otv;
    a.sumOk = state.Sum_ok;
    a.sumNo = state.Sum_no;
    a.share = state.Dol_otv[row];
    a.count = state.Col_otv[row];
    // The protocol list is moved in and back out around the framing, so its storage is reused from
    // answer to answer, as journalRecordBytes is overwritten in place.
    a.protocolRow = std::move(session.journalProtocolRow);
    takeProtocolRow(session, a.protocolRow);
    results::journalRecord(a, session.journalRecordBytes, session.journalEpoch);
    // The cells are let go, so that the protocol's own strings are not shared.
    a.protocolRow.clear();
    session.journalProtocolRow = std::move(a.protocolRow);
    append(session, session.journalRecordBytes);
}

void journalNote(SessionContext& session, results::JournalNote note) {
    if (!session.journal.isOpen())
        return;
    note.at = session.ports.clock.now();
    append(session, results::journalRecord(note));
}

void journalMerging(SessionContext& session) {
    if (!session.journal.isOpen())
        return;
    results::JournalNote note;
    note.kind = results::JournalNoteKind::Merging;
    // Only when the statistics file can be read does the note carry its checksum; otherwise
    // statisticsExisted keeps its default.
    if (const auto bytes =
            results::readFileBytes(session.state.FileName_sts, statisticsReadLimit)) {
        note.statisticsExisted = true;
        note.statisticsChecksum = results::checksumOf(*bytes);
    }
    journalNote(session, note);
}

void journalEnd(SessionContext& session) {
    // After a failed write the file was already removed by warnOnce and the journal closed, so
    // nothing more is done here.
    if (!session.journal.isOpen())
        return;
    const QString path = session.journal.path();
    session.journal.close();
    QFile::remove(path);
}

} // namespace kx::flow
