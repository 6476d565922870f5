/*
 * Builds what the Report button shows as a ResultView for the caller to display. The record comes
 * from Rez_test when this session already saved one; otherwise it comes from report.kx, read and
 * checked against the file's modification time. Problems and the result go into a message box or,
 * when Zapret is set, into panel5. viewLastResult stores the moment of the press and the time then
 * left, and afterResultView later uses them.
 */
#include "core/results/last_result_view.h"

#include "core/results/file_access.h"
#include "core/text/datetime.h"

#include <QFileInfo>

namespace kx::results {
namespace {

constexpr qint64 recordReadLimit = 1 << 20;
const QString viewTitle = QStringLiteral("Результаты последнего тестирования");

// Where the record shown comes from: the closing line and the icon follow it.
struct RecordSource {
    QStringList fields;
    QDateTime writtenAt;
    bool fromSession = false;
};

// Drops seconds and milliseconds, so ages count the minute boundaries crossed: 10:00:59 to
// 10:01:01 gives 1, while 10:00:01 to 10:00:59 gives 0.
QDateTime toWholeMinute(const QDateTime& moment) {
    return moment.addMSecs(-moment.time().msec() - moment.time().second() * 1000);
}

// With Zapret set, the text goes into panel5 and no message box is raised.
void showProblem(ResultView& view, const QString& text, bool Zapret) {
    if (Zapret) {
        view.panel5 = text;
        return;
    }
    ports::Message message;
    message.title = viewTitle;
    message.text = text;
    message.icon = ports::Icon::Warning;
    view.message = message;
}

// Reads the file; shows the "not found"/"damaged" messages itself.
std::optional<RecordSource> recordFromFile(const ResultViewInput& input, ResultView& view) {
    const QString path = lastResultPath(input.temporaryFolder);
    const QString notFound = QStringLiteral("Файл результатов теста не найден");
    const QString damaged = QStringLiteral("Файл результатов теста испорчен");
    if (!QFileInfo::exists(path)) {
        showProblem(view, notFound, input.Zapret);
        return std::nullopt;
    }
    const auto bytes = readFileBytes(path, recordReadLimit);
    const auto modified = modifiedAt(path);
    // If the bytes or the modification time cannot be had, nothing is shown and the file stays.
    if (!bytes || !modified)
        return std::nullopt;
    const ParsedRecord record = parseLastResult(*bytes);
    // Rez_str1 gets the deciphered text without its prefix whatever the state; it is empty for a
    // file too small to parse.
    view.Rez_str1 = record.plain.mid(prefixLength);
    switch (record.state) {
    case RecordState::TooSmall:
        // Only a file too small to hold a record is deleted here, and it is reported as not found.
        removeFile(path);
        showProblem(view, notFound, input.Zapret);
        return std::nullopt;
    case RecordState::NotFiveFields:
        showProblem(view, damaged, input.Zapret);
        return std::nullopt;
    case RecordState::UnreadableDate:
        return std::nullopt;
    case RecordState::Good:
        break;
    }
    // The view allows up to 10 s between field 0 and the file time, more than the 3 s of the
    // opening check.
    if (secondsBetween(record.writtenAt, *modified) >= reportToleranceSeconds) {
        showProblem(view, damaged, input.Zapret);
        return std::nullopt;
    }
    return RecordSource{record.fields, record.writtenAt, false};
}

std::optional<RecordSource> recordFromSession(const QString& Rez_test, ResultView& view) {
    view.Rez_str1 = Rez_test.mid(prefixLength);
    QStringList fields = recordFields(Rez_test);
    // Padding to five fields lets fields[0] to fields[4] be read even when the session text has
    // fewer.
    while (fields.size() < recordFieldCount)
        fields.append(QString());
    const auto writtenAt = text::parseDateTimeText(fields[0]);
    if (!writtenAt)
        return std::nullopt;
    return RecordSource{fields, *writtenAt, true};
}

QString closingLine(bool fromSession, bool ukrainian) {
    if (fromSession)
        return ukrainian ? QStringLiteral("Результат отримано в поточному сеансі роботи")
                         : QStringLiteral("Результат получен в текущем сеансе работы");
    return ukrainian ? QStringLiteral("Результат інтерпретується диска")
                     : QStringLiteral("Результат считан с диска");
}

ports::Message recordMessage(const RecordSource& source, const QString& age, bool ukrainian) {
    const QStringList& fields = source.fields;
    QString percentLine = fields[2];
    // mid(18) drops the 18 letters of "Правильных ответов" and keeps the space and the percentage,
    // so "Правильных ответов 75%" becomes "Правильних відповідей 75%".
    if (ukrainian)
        percentLine = QStringLiteral("Правильних відповідей") + percentLine.mid(18);
    const QString markLine =
        (ukrainian ? QStringLiteral("Оцінка  ") : QStringLiteral("Оценка  ")) + fields[3];
    const QStringList lines = {fields[1],
                               percentLine,
                               QString(),
                               markLine,
                               age,
                               QString(),
                               closingLine(source.fromSession, ukrainian)};
    ports::Message message;
    message.title = fields[3] + QStringLiteral("  ") + fields[1];
    message.text = lines.join(QStringLiteral("\r\n"));
    // The icon marks the source: information for this session's record, warning for one read from
    // disk.
    message.icon = source.fromSession ? ports::Icon::Information : ports::Icon::Warning;
    return message;
}

} // namespace

QString ageLine(const QString& field0, const QDateTime& writtenAt, const QDateTime& now,
                text::Language language) {
    const bool ukrainian = language == text::Language::Ukrainian;
    const qint64 minutes = toWholeMinute(writtenAt).secsTo(toWholeMinute(now)) / 60;
    // From 60 whole minutes on, the age is shown as field 0's date and time instead of a count of
    // minutes.
    if (minutes > 59)
        return (ukrainian ? QStringLiteral("Останній тест виконаний ")
                          : QStringLiteral("Последний тест выполнен ")) +
               field0;
    if (ukrainian)
        return QStringLiteral("З моменту закінчення тестування пройшла %1 хв.").arg(minutes);
    return QStringLiteral("С момента окончания теста прошло %1 мин.").arg(minutes);
}

ResultView viewLastResult(const ResultViewInput& input, const ports::Clock& clock) {
    ResultView view;
    const QDateTime now = clock.now();
    // Myt1 and time1 keep the moment of the press and the time then left, for afterResultView.
    view.Myt1 = text::dateTimeText(now);
    view.time1 = input.time;
    // A non-empty Rez_test means this session saved a result, so the file is not read.
    const auto source = input.Rez_test.isEmpty() ? recordFromFile(input, view)
                                                 : recordFromSession(input.Rez_test, view);
    if (!source)
        return view;
    view.Rez_str0 = ageLine(source->fields[0], source->writtenAt, now, input.language);
    if (input.Zapret)
        view.panel5 = QStringLiteral("Предыдущий тест: ") + source->fields[3];
    else
        view.message =
            recordMessage(*source, view.Rez_str0, input.language == text::Language::Ukrainian);
    return view;
}

PauseOutcome afterResultView(const QString& Myt1, float time1, const ports::Clock& clock) {
    PauseOutcome outcome;
    outcome.time = time1;
    const auto pressedAt = text::parseDateTimeText(Myt1);
    // A Myt1 that does not parse leaves the time unchanged.
    if (!pressedAt)
        return outcome;
    const qint64 seconds = secondsBetween(*pressedAt, clock.now());
    // A negative count means the clock now reads earlier than the press, and the program is ended.
    if (seconds < 0) {
        outcome.endProgram = true;
        return outcome;
    }
    // Example: 300 s left and the view open for 20 s leaves 280.
    outcome.time = time1 - static_cast<float>(seconds);
    return outcome;
}

} // namespace kx::results
