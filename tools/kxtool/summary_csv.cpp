// The class summary as CSV (RFC 4180): one record a line, its kind first.
#include "summary_output.h"

namespace kx::kxtool::summary {
namespace {

// Quoted only when the text holds a comma, a quote or a line break; inner quotes are doubled, so
// a"b becomes "a""b".
QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// An absent figure gives an empty field; others get six decimals, e.g. 0.5 gives 0.500000.
QString number(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 6) : QString();
}

void record(QTextStream& out, const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << field(f);
    // Records end with CR LF, as RFC 4180 asks, whatever the system's own line end.
    out << quoted.join(u',') << "\r\n";
}

QString flagKeys(const std::vector<TaskFlag>& flags) {
    // The keys are indexed by the enum's value, so their order must follow TaskFlag: TooEasy,
    // TooHard, NotDiscriminating, Reversed.
    static const char* const keys[] = {"too_easy", "too_hard", "not_discriminating", "reversed"};
    QStringList words;
    for (const TaskFlag flag : flags)
        words << QLatin1String(keys[static_cast<int>(flag)]);
    // Joined with ';', so several flags stay one field that needs no quotes.
    return words.join(u';');
}

void writeTest(const TestSummary& test, QTextStream& out) {
    const TestFigures& f = test.figures;
    // A test record is followed by its persons, its marks, then its tasks, each task directly
    // followed by its answers.
    record(out,
           {QStringLiteral("test"), test.test, test.topic, QString::number(test.persons.size()),
            number(test.meanPercent), number(test.medianPercent), number(f.alpha),
            f.binary ? QStringLiteral("kr20") : QStringLiteral("alpha"), number(f.standardError),
            QString::number(f.complete), test.testFile});
    for (const PersonProtocol& p : test.persons)
        record(out, {QStringLiteral("person"), test.test, p.person, p.started, p.ended,
                     p.seconds ? QString::number(*p.seconds) : QString(), number(p.rightPercent),
                     p.mark, p.file});
    for (const auto& [mark, count] : test.marks)
        record(out, {QStringLiteral("mark"), test.test, mark, QString::number(count)});
    for (std::size_t t = 0; t < test.tasks.size(); ++t) {
        const TaskSummary& task = test.tasks[t];
        // Tasks are numbered from 1 in summary order; answer records carry the same number to tie
        // them to their task.
        const QString n = QString::number(t + 1);
        record(out, {QStringLiteral("task"), test.test, n, task.task,
                     QString::number(task.figures.given), QString::number(task.figures.right),
                     number(task.figures.facility), number(task.figures.discrimination),
                     number(task.figures.pointBiserial), flagKeys(task.figures.flags),
                     task.everCount ? QString::number(*task.everCount) : QString(),
                     number(task.everMean)});
        for (const AnswerCount& a : task.answers)
            record(out, {QStringLiteral("answer"), test.test, n, a.answer, QString::number(a.count),
                         a.right ? QStringLiteral("1") : QStringLiteral("0"),
                         a.tooPopular ? QStringLiteral("1") : QStringLiteral("0"),
                         a.neverChosen ? QStringLiteral("1") : QStringLiteral("0")});
    }
}

} // namespace

void writeCsv(const ClassSummary& summary, QTextStream& out) {
    // Skipped files come after every test, each with its reason.
    for (const TestSummary& test : summary.tests)
        writeTest(test, out);
    for (const SkippedFile& s : summary.skipped)
        record(out, {QStringLiteral("skipped"), s.file, s.reason});
}

} // namespace kx::kxtool::summary
