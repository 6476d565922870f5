/*
 * Finishes, at the next start, a run left unfinished, using the journal in the temp folder. A
 * damaged, unreadable or oversized journal, or one whose test file changed since the start, is
 * renamed aside with a warning. An empty journal, or one whose result and statistics are both
 * done, is deleted. Otherwise a separate SessionContext, with its clock fixed at the journal's
 * last record, is refilled by fillRun. finishRun then writes the protocol, the broken-off record
 * and the statistics through the normal writers. Finally the journal is closed and removed, and
 * the person is told what was done.
 */
#include "core/flow/grading/recovery.h"

#include "core/flow/grading/protocol_writer.h"
#include "core/flow/grading/session_files.h"
#include "core/results/file_access.h"
#include "core/text/datetime.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kx::flow {
namespace {

using results::JournalContent;
using results::JournalNoteKind;
using results::JournalStart;

// The run's files are dated as of its last record, not of this start.
class FixedClock final : public ports::Clock {
public:
    // Every writer that asks this clock gets the journal's last time, so the run's files are dated
    // when the run stopped.
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }

private:
    QDateTime at_;
};

void tell(SessionContext& session, const QString& text, ports::Icon icon) {
    ports::Message message;
    message.title = QStringLiteral("Kontrolix");
    message.text = text;
    message.icon = icon;
    session.ports.dialogs.message(message);
}

// Keeps a journal that must not be finished beside the next one.
void keepAside(SessionContext& session, const QString& path, const QString& why) {
    // The suffix uses the session's real clock, not the fixed one. Aside names therefore differ
    // between starts more than a second apart.
    const QString aside = path + u'.' + why + u'-' +
                          session.ports.clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // If the rename fails, the journal stays at its path and the message names that file instead.
    // The same journal is then met again at the next start.
    const bool kept = QFile::rename(path, aside);
    QString text = why == u"changed"
                       ? QStringLiteral("Журнал прерванного тестирования не учтён: файл теста "
                                        "изменён после начала тестирования.")
                       : QStringLiteral("Журнал прерванного тестирования повреждён и не учтён.");
    text += kept ? QStringLiteral("\r\nЖурнал сохранён в файле ") + aside
                 : QStringLiteral("\r\nЖурнал остался в файле ") + path;
    tell(session, text, ports::Icon::Warning);
}

// The test counts as the same only when testPath is still a regular file with the recorded size
// and the recorded modification time in milliseconds.
bool sameTestFile(const JournalStart& start) {
    const QFileInfo test(start.testPath);
    return test.isFile() && test.size() == start.testSize &&
           test.lastModified().toMSecsSinceEpoch() == start.testModifiedMs;
}

bool hasNote(const JournalContent& content, JournalNoteKind kind) {
    return std::any_of(content.notes.begin(), content.notes.end(),
                       [kind](const auto& note) { return note.kind == kind; });
}

// Merged when the journal says so, or when a merge was begun and the
// statistics file is no longer what it was before it.
bool statisticsMerged(const JournalContent& content) {
    // Either statisticsDone in the start record or any Merged note settles the question. Otherwise
    // only the latest Merging note decides.
    if (content.starts.front().statisticsDone || hasNote(content, JournalNoteKind::Merged))
        return true;
    const auto begun =
        std::find_if(content.notes.rbegin(), content.notes.rend(),
                     [](const auto& n) { return n.kind == JournalNoteKind::Merging; });
    if (begun == content.notes.rend())
        return false;
    // The file is read again and compared with the state it had before the merge. Existed before
    // and is now unreadable: merged. Absent before and still unreadable: not merged. Absent before
    // and now present: merged. Present both times: merged only if its checksum differs.
    const auto now =
        results::readFileBytes(content.starts.front().statisticsPath, results::journalReadLimit);
    if (!now)
        return begun->statisticsExisted;
    return !begun->statisticsExisted || results::checksumOf(*now) != begun->statisticsChecksum;
}

void fillRun(SessionContext& run, const JournalContent& content) {
    const JournalStart& start = content.starts.front();
    RunState& state = run.state;
    auto& h = run.model.header;
    h.test_name = start.testName;
    // A journal value outside 0..maxPositions is pulled to the nearest end.
    h.nom_last_vop = std::clamp(start.lastRow, 0, maxPositions);
    h.Protokol = start.protocol;
    run.model.options.KorrectBals = start.correctWeights;
    state.FileName = start.testPath;
    state.FileName_sts = start.statisticsPath;
    state.FilenamePath = start.testFolder;
    state.EX_ver = start.protocolExtension;
    state.Protok = start.person;
    // A missing point or not-point character falls back to '.' and ',' respectively.
    state.separator = {start.point.isEmpty() ? u'.' : start.point.at(0),
                       start.notPoint.isEmpty() ? u',' : start.notPoint.at(0)};
    state.language = start.ukrainian ? text::Language::Ukrainian : text::Language::Russian;
    state.Sum_bal = start.sumBal;
    state.Protok_tab[0][0] = start.person;
    state.Protok_tab[1][0] = start.startedAt;
    // Protocol rows start at 1, after the heading row. Each answer carrying exactly five protocol
    // cells adds one row while P_num is at most maxPositions.
    state.P_num = 1;
    // Answers replay in journal order. A later answer for the same row overwrites its count and
    // share. Sum_ok and Sum_no end with the running totals of the last counted answer.
    for (const auto& answer : content.answers) {
        // The repeat pass follows the merge and counts in no statistics.
        if (answer.pass >= 2 || answer.row < 1 || answer.row > maxPositions)
            continue;
        const auto row = static_cast<std::size_t>(answer.row);
        state.Col_otv[row] = answer.count;
        state.Dol_otv[row] = answer.share;
        state.Sum_ok = answer.sumOk;
        state.Sum_no = answer.sumNo;
        if (answer.protocolRow.size() == 5 && state.P_num <= maxPositions) {
            for (std::size_t column = 0; column < 5; ++column)
                state.Protok_tab[column][static_cast<std::size_t>(state.P_num)] =
                    answer.protocolRow[static_cast<qsizetype>(column)];
            state.P_num += 1;
        }
    }
}

QString resultMark(const JournalContent& content) {
    // The latest ResultSaved note supplies the mark; with none, the run is marked as broken off.
    for (auto note = content.notes.rbegin(); note != content.notes.rend(); ++note)
        if (note->kind == JournalNoteKind::ResultSaved)
            return note->mark;
    return results::brokenOffText.toString();
}

// Writes the run's files through the program's own writers; returns what the
// person is told.
QString finishRun(SessionContext& run, const JournalContent& content, const QString& path) {
    fillRun(run, content);
    run.model.header.txt_2 = resultMark(content);
    const bool resultSaved = hasNote(content, JournalNoteKind::ResultSaved);
    const bool merged = statisticsMerged(content);
    QString text = QStringLiteral("Тестирование «") + content.starts.front().testName +
                   QStringLiteral("» было прервано ") + text::dateTimeText(content.lastAt) +
                   QStringLiteral(". Учтено ответов: ") +
                   QString::number(std::count_if(content.answers.begin(), content.answers.end(),
                                                 [](const auto& a) { return a.pass < 2; })) +
                   u'.';
    if (const auto opened = run.journal.open(path); !opened.ok())
        return text; // finished all the same; the journal goes below
    // The protocol, like the statistics merge below, is skipped once statisticsMerged holds.
    if (!merged && run.model.header.Protokol) {
        writeProtocol(run);
        text += QStringLiteral("\r\nПротокол записан.");
    }
    if (!resultSaved) {
        const auto record =
            results::writeBrokenOffRecord(lastResultContext(run), recordValues(run));
        reportSaveFailure(run, record);
        // The record file takes the journal's last time as its modification time; a failure to set
        // it is ignored.
        if (record.ok())
            (void)results::setModifiedAt(record.path, content.lastAt);
        text += QStringLiteral("\r\nРезультат записан как прерванный.");
    }
    if (!merged)
        updateStatistics(run);
    return text;
}

// Copies every port but the clock into a new SessionPorts. The braced list fills the fields by
// declaration order, so it must follow SessionPorts' field order exactly.
SessionPorts withClock(const SessionPorts& p, ports::Clock& clock) {
    return {p.dialogs, clock,   p.random,    p.keyboard, p.measure,      p.pictures,
            p.media,   p.tones, p.help,      p.windows,  p.dictionaries, p.spellingWindow,
            p.shell,   p.about, p.workbooks, p.printer};
}

} // namespace

void finishUnfinishedRun(SessionContext& session) {
    if (session.env.tempFolder.isEmpty())
        return;
    const QString path = results::journalPath(session.env.tempFolder);
    const QFileInfo info(path);
    // A symlink whose target is gone reports !exists yet isSymLink, so it is not skipped; it ends
    // up treated as damaged.
    if (!info.exists() && !info.isSymLink())
        return;
    // Reading one byte past the limit lets an oversized journal show as too long. It is then
    // treated as damaged rather than parsed in truncated form.
    const auto bytes = info.isFile() && !info.isSymLink()
                           ? results::readFileBytes(path, results::journalReadLimit + 1)
                           : std::nullopt;
    JournalContent content;
    if (bytes && bytes->size() <= results::journalReadLimit)
        content = results::readJournal(*bytes);
    else
        content.state = results::JournalState::Damaged; // unreadable, too large or not a file
    if (content.state == results::JournalState::Damaged) {
        keepAside(session, path, QStringLiteral("damaged"));
        return;
    }
    if (content.starts.empty()) {
        QFile::remove(path); // the run ended before it recorded anything
        return;
    }
    if (!sameTestFile(content.starts.front())) {
        keepAside(session, path, QStringLiteral("changed"));
        return;
    }
    // A repeat pass breaks off after its run's files were written.
    if (hasNote(content, JournalNoteKind::ResultSaved) && statisticsMerged(content)) {
        QFile::remove(path);
        return;
    }
    FixedClock lastRecord(content.lastAt);
    // The run gets its own context, so the starting session's state is left untouched. Only env is
    // copied over, for the temp folder and settings.
    SessionContext run(withClock(session.ports, lastRecord));
    run.env = session.env;
    const QString text = finishRun(run, content, path);
    // The journal is closed before it is removed.
    run.journal.close();
    QFile::remove(path);
    tell(session, text, ports::Icon::Information);
}

} // namespace kx::flow
