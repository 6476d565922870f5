/*
 * Formats the words and numbers a class summary shows, for both the terminal table and the
 * workbook. A missing or uncomputable value shows as "—". Figures get three decimals and
 * percentages one decimal. classRow and taskRow return cells in the same order as classHeadings
 * and taskHeadings. The one-line texts sum up the class, the marks, the reliability and the
 * answers to each task.
 */
#include "summary_words.h"

#include "texts.h"

namespace kx::kxtool::summary {
namespace {

// Shown in place of any value that is absent.
const QString missing = QStringLiteral("—");

} // namespace

// Fixed three decimals, so 0.71249 gives "0.712".
QString figureText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 3) : missing;
}

QString percentText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : missing;
}

// Minutes are padded to two digits only when there are hours. For example, 3725 s gives h 1, m 2,
// s 5 and so "1:02:05"; 725 s gives "12:05"; 65 s gives "1:05". A negative duration shows as
// missing.
QString durationText(const std::optional<qint64>& seconds) {
    if (!seconds || *seconds < 0)
        return missing;
    const qint64 h = *seconds / 3600, m = *seconds / 60 % 60, s = *seconds % 60;
    const QString ms =
        QStringLiteral("%1:%2").arg(m, h ? 2 : 1, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
    return h ? QString::number(h) + u':' + ms : ms;
}

QString flagWord(TaskFlag flag) {
    switch (flag) {
    case TaskFlag::TooEasy:
        return Texts::tr("too easy");
    case TaskFlag::TooHard:
        return Texts::tr("too hard");
    case TaskFlag::NotDiscriminating:
        return Texts::tr("does not discriminate");
    case TaskFlag::Reversed:
        return Texts::tr("discriminates the wrong way");
    }
    // Reached only for a value outside the four cases, which gets an empty word.
    return {};
}

QString flagWords(const std::vector<TaskFlag>& flags) {
    QStringList words;
    for (const TaskFlag flag : flags)
        words << flagWord(flag);
    return words.join(QStringLiteral(", "));
}

QString reliabilityName(const TestFigures& figures) {
    // The choice follows figures.binary.
    return figures.binary ? QStringLiteral("KR-20") : Texts::tr("Cronbach's alpha");
}

QStringList classHeadings() {
    return {Texts::tr("Person"),   Texts::tr("Started"), Texts::tr("Ended"), Texts::tr("Time"),
            Texts::tr("Right, %"), Texts::tr("Mark"),    Texts::tr("File")};
}

QStringList classRow(const PersonProtocol& p) {
    // The order must match classHeadings; the workbook depends on the percent staying at index 4
    // so it can write that cell as a number.
    return {p.person, p.started, p.ended, durationText(p.seconds), percentText(p.rightPercent),
            p.mark,   p.file};
}

QStringList taskHeadings() {
    return {Texts::tr("No."),
            Texts::tr("Facility"),
            Texts::tr("Given"),
            Texts::tr("Right"),
            Texts::tr("Discrimination"),
            Texts::tr("Item-total r"),
            Texts::tr("Flags"),
            Texts::tr("Task")};
}

QStringList taskRow(int number, const TaskSummary& t) {
    const TaskFigures& f = t.figures;
    // The cells follow taskHeadings. Counts are plain integers; the figures go through figureText,
    // so an uncomputable one shows as "—".
    return {QString::number(number),      figureText(f.facility),
            QString::number(f.given),     QString::number(f.right),
            figureText(f.discrimination), figureText(f.pointBiserial),
            flagWords(f.flags),           t.task};
}

QString classLine(const TestSummary& test) {
    return Texts::tr("Persons: %1; mean right %2 %; median %3 %")
        .arg(test.persons.size())
        .arg(percentText(test.meanPercent), percentText(test.medianPercent));
}

QString marksLine(const TestSummary& test) {
    QStringList marks;
    // Marks appear in the order of test.marks. An empty mark, meaning the protocol had no mark
    // line, shows as "—".
    for (const auto& [mark, count] : test.marks)
        marks << (mark.isEmpty() ? missing : mark) + QStringLiteral(" — ") + QString::number(count);
    return Texts::tr("Marks: %1").arg(marks.join(QStringLiteral("; ")));
}

QString reliabilityLine(const TestSummary& test) {
    const TestFigures& f = test.figures;
    return Texts::tr("%1: %2 (persons given every task: %3); standard error of a total: %4")
        .arg(reliabilityName(f), figureText(f.alpha))
        .arg(f.complete)
        .arg(figureText(f.standardError));
}

QString answersLine(const TaskSummary& task) {
    QStringList parts;
    for (const AnswerCount& a : task.answers) {
        // The answer is quoted and followed by its count, then by any remarks that apply, in a
        // fixed order.
        QString part = u'"' + a.answer + QStringLiteral("\" ") + QString::number(a.count);
        if (a.right)
            part += QStringLiteral(" (") + Texts::tr("right") + u')';
        if (a.tooPopular)
            part += QStringLiteral(" (") + Texts::tr("given more often than the right one") + u')';
        if (a.neverChosen)
            part += QStringLiteral(" (") + Texts::tr("chosen by nobody") + u')';
        parts << part;
    }
    QString line = Texts::tr("answers: %1").arg(parts.join(QStringLiteral("; ")));
    // The all-time part is added only when everCount is present; its mean may still show as "—".
    if (task.everCount)
        line += QStringLiteral("; ") + Texts::tr("all persons ever tested: %1, mean closeness %2")
                                           .arg(*task.everCount)
                                           .arg(figureText(task.everMean));
    return line;
}

} // namespace kx::kxtool::summary
