#pragma once
// The demo test as the build leaves it (examples/demo), and what answers its
// nine tasks: which controls to use for the task on screen, right or wrong.
//
//   copyDemo(KONTROLIX_BINARY_DIR "/examples/demo/", fixture.testDir.path());
//   const DemoAnswer answer = demoAnswer(session, /*right=*/true);
#include "core/flow/record/session_context.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx::testing {

// demo.ktx and the pictures and sound it shows.
QStringList demoFiles();

// Copies the demo's files from the build folder into folder; stops the test
// program when one is missing (the demo_test target was not built).
void copyDemo(const QString& builtFolder, const QString& folder);

// The size a GIF file gives in its header (logical screen width and height).
std::optional<QSize> gifPixelSize(const QString& path);

// The demo's task rows, in the order of demo.yaml.
enum class DemoTask {
    FlagPicture = 1,
    Multiplication,
    Primes,
    Planets,
    Capital,
    Beeps,
    TwoCircles,
    BlueSquare,
    Capitals,
};
inline constexpr int demoTaskCount = 9;
inline constexpr int demoSeconds = 420;
inline const QString demoTitle = QStringLiteral("Демонстрационный тест");

// The question of a task row as demo.yaml writes it.
QString demoQuestion(DemoTask task);

// The task row on screen (Nom_vop of nt), or nothing while none is shown.
std::optional<DemoTask> demoTaskShown(const flow::SessionContext& session);

enum class DemoControl {
    Option,   // click Opt(i) (or its picture), then OK
    CheckBox, // click Ch(i) in the order given, then OK
    Text,     // type into Text1, then OK once the clock has enabled it
    Points,   // press on Picture1 at each point, then OK
    Click,    // one press on Picture1 answers the task
    Matching, // answered in the matching window while the task was shown
};

struct DemoAnswer {
    DemoTask task = DemoTask::FlagPicture;
    DemoControl control = DemoControl::Option;
    QList<int> indices;   // option or check box places, in click order
    QString text;         // typed into Text1
    QList<QPoint> points; // picture pixels
};

// How to answer the task on screen, right or wrong (the wrong order of the
// planets is the one that earns half). Options are found by the text (or
// picture name) the session put into the place.
DemoAnswer demoAnswer(const flow::SessionContext& session, DemoTask task, bool right);

// The pairs drawn in the matching window: left item, right item.
QList<QPair<QString, QString>> demoMatchingPairs(bool right);

} // namespace kx::testing
