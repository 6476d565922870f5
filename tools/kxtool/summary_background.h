#pragma once
// What the test file and its statistics file add to a class summary, when
// the protocols' test can be found: the answer options of the choice tasks
// (so options nobody chose show up) and the counts of all persons ever
// tested. Tasks are matched by their question text.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace kx::kxtool::summary {

struct TaskBackground {
    QStringList options; // choice tasks only
    bool multipleChoice = false;
    std::optional<int> everCount; // from the statistics file
    std::optional<double> everMean;
};

struct TestBackground {
    QString testPath; // empty when the test was not found
    std::map<QString, TaskBackground> tasks;
};

// The test as the protocol's cell A2 names it: that path, or a file of that
// name in the protocol folder or the folder above it (the name may be a
// Windows path).
[[nodiscard]] QString findTest(const QString& testInProtocol, const QString& protocolFolder);

[[nodiscard]] TestBackground testBackground(const QString& testInProtocol,
                                            const QString& protocolFolder);

} // namespace kx::kxtool::summary
