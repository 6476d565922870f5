#pragma once
// `kxtool check`: everything in a test file that would stop or derail a test
// at run time, each reported as "line N (task M): ...".
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kx::kxtool {

struct CheckProblem {
    int line = 0; // line of the test file, 1-based; 0 for the file as a whole
    int task = 0; // task number, 0 when the problem is not in a task line
    QString message;
};

QString problemText(const CheckProblem& problem);

// bytes: the test file; folder: where its illustrations and option pictures are.
QList<CheckProblem> checkTestFile(const QByteArray& bytes, const QString& folder);

int checkCommand(const QString& path, QTextStream& out, QTextStream& err);

} // namespace kx::kxtool
