// The class summary as aligned text on the terminal.
#include "summary_output.h"
#include "summary_words.h"

#include "texts.h"

namespace kx::kxtool::summary {
namespace {

// The last column is left unpadded: it holds long texts.
void printAligned(const std::vector<QStringList>& rows, QTextStream& out) {
    // A column's width is its longest cell in any row, counting every cell except the last one of
    // each row. Rows of different lengths still work, because widths grows as longer rows appear.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c + 1 < row.size(); ++c) {
            if (widths.size() <= static_cast<std::size_t>(c))
                widths.push_back(0);
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)]) +
                                             QStringLiteral("  ")
                                       : row[c];
        out << line << '\n';
    }
}

void printTest(const TestSummary& test, QTextStream& out) {
    out << Texts::tr("Test: %1").arg(test.test) << '\n'
        << Texts::tr("Topic: %1").arg(test.topic) << "\n\n";
    std::vector<QStringList> rows{classHeadings()};
    for (const PersonProtocol& p : test.persons)
        rows.push_back(classRow(p));
    printAligned(rows, out);
    out << '\n' << classLine(test) << '\n' << marksLine(test) << "\n\n";
    out << Texts::tr("Tasks") << '\n';
    rows = {taskHeadings()};
    for (std::size_t t = 0; t < test.tasks.size(); ++t)
        rows.push_back(taskRow(static_cast<int>(t) + 1, test.tasks[t]));
    printAligned(rows, out);
    out << '\n';
    for (std::size_t t = 0; t < test.tasks.size(); ++t)
        out << t + 1 << ": " << answersLine(test.tasks[t]) << '\n';
    out << '\n' << reliabilityLine(test) << "\n\n";
}

} // namespace

// Skipped files are listed once, after all the tests.
void printSummary(const ClassSummary& summary, QTextStream& out) {
    for (const TestSummary& test : summary.tests)
        printTest(test, out);
    for (const SkippedFile& s : summary.skipped)
        out << Texts::tr("skipped %1: %2").arg(s.file, s.reason) << '\n';
}

} // namespace kx::kxtool::summary
