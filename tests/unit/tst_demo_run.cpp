// Whole runs of the demo test through the session behind the main window:
// opened from the command line, every task answered through its controls,
// the clock ticking between answers, to the mark, the last-result file and
// the statistics beside the test.
#include "demo_test.h"
#include "demo_windows.h"
#include "session_fixture.h"

#include "core/flow/session/test_session.h"
#include "core/results/journal_format.h"
#include "core/results/last_result_file.h"
#include "core/results/last_result_format.h"
#include "core/results/statistics_format.h"
#include "core/shell/startup.h"
#include "core/text/numbers.h"
#include "core/view/accessible_texts.h"
#include "core/view/picture_crosshair.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <optional>

using namespace kx;
using namespace kx::testing;

namespace {

const QString topic = QStringLiteral("Тема: Демонстрационный тест");
const QString crlf = QStringLiteral("\r\n");

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The checked-in bytes of a file of the seeded demo run. With
// KONTROLIX_WRITE_EXPECTED set, the bytes written now become the expected ones.
QByteArray expectedBytes(const QString& name, const QByteArray& written) {
    const QString path = QStringLiteral(KONTROLIX_SOURCE_DIR "/tests/data/demo_run/") + name;
    if (qEnvironmentVariableIsSet("KONTROLIX_WRITE_EXPECTED")) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(written);
    }
    return fileBytes(path);
}

// One program with the demo test named on its command line, over the fakes
// of a fresh fixture; the clock moves 300 ms with every tick.
class DemoRun {
public:
    // programFolder: the program's folder (default: an empty one of the fixture).
    explicit DemoRun(const QString& programFolder = {}) {
        if (!programFolder.isEmpty())
            f.session.env.programFolder = programFolder;
        // A whole run shows its information screen and result; each test checks them.
        f.dialogs.allowMessages();
        copyDemo(QStringLiteral(KONTROLIX_BINARY_DIR "/examples/demo/"), f.testDir.path());
        for (const QString& name : demoFiles()) {
            if (const auto size = gifPixelSize(f.testDir.filePath(name)))
                f.pictures.sizes.insert(name, *size);
        }
        startProgram(testPath());
    }

    // A new program over the same folders; the one before ends without any
    // closing step, as a killed one does.
    void startProgram(const QString& commandLine) {
        shell::StartupInputs inputs;
        inputs.screen = f.session.env.screen;
        inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
        inputs.layoutCode = f.keyboard.code;
        inputs.programFolder = f.session.env.programFolder;
        inputs.commandLine = commandLine;
        session.reset();
        session.emplace(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, f.measure,
                                           f.pictures, f.media, f.tones, f.help, windows,
                                           f.dictionaries, f.spellingWindow, f.shell, f.about,
                                           f.workbooks, f.printer},
                        f.session.env, shell::Form_Load(inputs));
    }

    // Killed and started again with no test named: the start finishes the
    // run. A killed program removes nothing, so the journal is put back as
    // the kill found it.
    void killAndRestart() {
        const QString journal = journalPath();
        QFile file(journal);
        const bool kept = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = kept ? file.readAll() : QByteArray();
        file.close();
        startProgram({});
        if (kept)
            putFile(journal, bytes);
        session->start();
    }

    QString journalPath() const {
        return f.session.env.tempFolder + QStringLiteral("kontrolix.journal");
    }

    QString testPath() const { return f.testDir.filePath(QStringLiteral("demo.ktx")); }
    QString reportPath() const { return f.session.env.tempFolder + QStringLiteral("report.kx"); }
    QString statisticsPath() const { return f.testDir.filePath(QStringLiteral("demo.sts")); }
    flow::SessionContext& context() { return session->context(); }
    const view::MainWindowView& view() const { return session->view(); }

    void tick() {
        f.clock.moment = f.clock.moment.addMSecs(300);
        session->tick();
    }

    // The program starts, opens the test and the first tick starts it.
    void open() {
        session->start();
        tick();
    }

    // Answers the tasks as they come, right where rightFor says so, with a
    // second of ticks after each answer, until the test's display closes or
    // a repeat pass starts. Returns the tasks in the order answered.
    QList<DemoTask> answerUntilClosed(const std::function<bool(DemoTask)>& rightFor,
                                      int atMost = demoTaskCount * 3) {
        windows.pairsToDraw = demoMatchingPairs(rightFor(DemoTask::Capitals));
        QList<DemoTask> answered;
        const int povtor = context().state.povtor;
        for (int guard = 0; guard < 3 * demoTaskCount; ++guard) {
            if (!context().state.data_open || context().state.povtor != povtor ||
                answered.size() >= atMost)
                return answered;
            const std::optional<DemoTask> task = demoTaskShown(context());
            if (task) {
                answered.append(*task);
                answer(demoAnswer(context(), *task, rightFor(*task)));
            }
            // The matching task is answered in its window while a tick shows it.
            const auto matched = windows.matchingOutcomes.size();
            for (int i = 0; i < 3; ++i)
                tick();
            if (windows.matchingOutcomes.size() > matched)
                answered.append(DemoTask::Capitals);
        }
        qFatal("the demo test did not end");
    }

    SessionFixture f;
    DemoModalWindows windows{f.random, f.measure, f.pictures};
    std::optional<flow::TestSession> session;
    // Points and clicks on pictures by the cross-hair and Space, as the
    // keyboard gives them, instead of the mouse.
    bool picturesByKeyboard = false;

private:
    // OK is pressed as the button would be: only while it is enabled.
    void pressOk() {
        if (!view().Command1.enabled)
            qFatal("OK is not enabled for the answer");
        session->okClicked();
    }

    void pressPicture(const QPoint& pixel) {
        if (picturesByKeyboard) {
            spaceAt(pixel);
            return;
        }
        session->pictureMouseDown(pixel.x() * f.session.env.twipsPerPixelX,
                                  pixel.y() * f.session.env.twipsPerPixelY);
    }

    // The arrow keys bring the cross-hair there from wherever the picture
    // put it: large steps first, then single ones.
    void spaceAt(const QPoint& pixel) {
        const auto& env = f.session.env;
        view::PictureCrosshair crosshair;
        crosshair.reset(static_cast<int>(view().Picture1.geometry.width / env.twipsPerPixelX),
                        static_cast<int>(view().Picture1.geometry.height / env.twipsPerPixelY));
        const auto steps = [&crosshair](int delta, int dx, int dy) {
            const int sign = delta < 0 ? -1 : 1;
            for (int i = 0; i < std::abs(delta) / view::PictureCrosshair::largeStep; ++i)
                crosshair.move(sign * dx, sign * dy, true);
            for (int i = 0; i < std::abs(delta) % view::PictureCrosshair::largeStep; ++i)
                crosshair.move(sign * dx, sign * dy, false);
        };
        steps(pixel.x() - crosshair.x(), 1, 0);
        steps(pixel.y() - crosshair.y(), 0, 1);
        QCOMPARE(QPoint(crosshair.x(), crosshair.y()), pixel);
        session->pictureSpacePressed(crosshair.x() * env.twipsPerPixelX,
                                     crosshair.y() * env.twipsPerPixelY);
    }

    void answer(const DemoAnswer& a) {
        switch (a.control) {
        case DemoControl::Option:
            // A picture option is chosen by a click on its picture.
            if (view().Picture2[static_cast<std::size_t>(a.indices[0])].visible)
                session->optionPictureClicked(a.indices[0]);
            else
                session->optionClicked(a.indices[0]);
            pressOk();
            break;
        case DemoControl::CheckBox:
            for (int i : a.indices)
                session->checkBoxClicked(i);
            pressOk();
            break;
        case DemoControl::Text:
            session->textBoxMouseDown();
            session->textBoxEdited(a.text);
            tick(); // the clock enables OK once the box holds an answer
            pressOk();
            break;
        case DemoControl::Points:
            for (const QPoint& p : a.points)
                pressPicture(p);
            pressOk();
            break;
        case DemoControl::Click:
            pressPicture(a.points[0]);
            break;
        case DemoControl::Matching:
            break; // answered in its window while the task was shown
        }
    }
};

bool allRight(DemoTask) {
    return true;
}

// The primes wrong (3 points lost) and the planets half right: 8,5 of 12
// points, which is "Хорошо" only once every task is answered.
bool primesWrongPlanetsHalf(DemoTask task) {
    return task != DemoTask::Primes && task != DemoTask::Planets;
}

// Each right option of the primes and each region of the circles is a point.
float maximumOf(DemoTask task) {
    switch (task) {
    case DemoTask::Primes:
        return 3.0f;
    case DemoTask::TwoCircles:
        return 2.0f;
    default:
        return 1.0f;
    }
}

constexpr float demoPoints = 12.0f;

float pointsOf(const QList<DemoTask>& tasks) {
    float sum = 0.0f;
    for (DemoTask task : tasks)
        sum += maximumOf(task);
    return sum;
}

// The record writes the share in single precision, up to seven digits.
QString recordedShare(float points, text::DecimalSeparator separator) {
    return text::singleText(points * 100.0f / demoPoints, separator);
}

QStringList statisticsLines(const QString& path) {
    return QString::fromLatin1(fileBytes(path)).split(crlf, Qt::SkipEmptyParts);
}

} // namespace

class TestDemoRun : public QObject {
    Q_OBJECT

private slots:
    void opensFromCommandLineAndShowsFirstTask();
    void allRightRunIsCongratulatedAndRecorded();
    void runsWithTheSameSeedAndClockWriteTheSameBytes();
    void wrongAnswersGiveTheMarkAndDeclinedRepeat();
    void acceptedRepeatAsksTheWrongTasksAgain();
    void shippedPicturesAcknowledgeEveryType();
    void aKilledRunIsFinishedOnceAtTheNextStart();
    void aMergeBegunBeforeAKillCountsOnce_data();
    void aMergeBegunBeforeAKillCountsOnce();
    void aJournalOfAChangedOrDamagedTestIsKeptAside_data();
    void aJournalOfAChangedOrDamagedTestIsKeptAside();
    void aJournalThatCannotBeWrittenWarnsOnce();
};

void TestDemoRun::opensFromCommandLineAndShowsFirstTask() {
    DemoRun run;
    run.open();
    const auto& state = run.context().state;
    QVERIFY(state.data_open);
    QCOMPARE(state.nt, 1);
    QCOMPARE(run.context().model.header.col_vop, demoTaskCount);
    // The working copy is read from the temporary folder.
    QCOMPARE(state.str_2, run.context().env.tempFolder + QStringLiteral("demo.ktx"));
    QVERIFY(QFile::exists(state.str_2));

    QCOMPARE(run.f.dialogs.shown.size(), 1);
    const ports::Message& information = run.f.dialogs.shown[0];
    QCOMPARE(information.title, QStringLiteral("Сведения о тесте"));
    const QStringList lines = information.text.split(crlf);
    QCOMPARE(lines.value(0), topic);
    QCOMPARE(lines.value(2), QStringLiteral("Количество заданий 9"));
    QCOMPARE(lines.value(4), QStringLiteral("Отлично  85%"));
    QCOMPARE(lines.value(5), QStringLiteral("Хорошо  70%"));
    QCOMPARE(lines.value(6), QStringLiteral("Удовлетворительно  50%"));
    QCOMPARE(lines.value(7), QStringLiteral("На выполнение теста отводится 420 c"));

    const auto task = demoTaskShown(run.context());
    QVERIFY(task.has_value());
    const auto& v = run.view();
    QVERIFY(v.Frame1.visible);
    QVERIFY2(v.caption.startsWith(QStringLiteral("Демонстрационный тест: задание 1 из 9 (")),
             qPrintable(v.caption));
    QVERIFY2(v.Label1.caption.contains(demoQuestion(*task)), qPrintable(v.Label1.caption));
    // A screen reader reads the time left as the number the panel shows
    // from the first tick that counts.
    QCOMPARE(view::accessibleTexts(v).timeLeft.text.name, v.panel(3).text);
    run.tick();
    const view::AccessibleValue left = view::accessibleTexts(v).timeLeft;
    QVERIFY2(left.value > 400 && left.value <= 420,
             qPrintable(v.panel(3).text + QStringLiteral(" / ") + left.text.name));
    QCOMPARE(v.panel(3).text, QString::number(left.value) + QStringLiteral(" c"));
    QCOMPARE(left.text.name, QStringLiteral("осталось времени: ") + v.panel(3).text);
}

void TestDemoRun::allRightRunIsCongratulatedAndRecorded() {
    DemoRun run;
    run.open();
    const QList<DemoTask> answered = run.answerUntilClosed(allRight);
    const auto& state = run.context().state;

    // The top mark is certain once 85 % are reached: the early decision ends
    // the test at the first answer that reaches it, whatever is left.
    QCOMPARE(state.Sum_bal, demoPoints);
    QCOMPARE(state.Sum_ok, pointsOf(answered));
    QVERIFY(state.Sum_ok * 100.0f / demoPoints >= 85.0f);
    QVERIFY((state.Sum_ok - maximumOf(answered.last())) * 100.0f / demoPoints < 85.0f);
    QVERIFY(!state.data_open);
    QCOMPARE(state.end_test1, 5);
    QVERIFY(run.view().Label2.visible); // the mark counts up

    // No mistake: the congratulation instead of the result message.
    QCOMPARE(run.windows.congratulations.size(), 1);
    QCOMPARE(run.windows.congratulations[0].caption, topic);
    QCOMPARE(run.windows.congratulations[0].label,
             QStringLiteral("Поздравляю!          Ни одной ошибки!") + crlf + crlf +
                 QStringLiteral("Отлично"));
    QCOMPARE(run.f.dialogs.shown.size(), 1); // the information screen only

    // The matching window took the right pairs in full.
    if (answered.contains(DemoTask::Capitals)) {
        QCOMPARE(run.windows.matchingOutcomes.size(), 1);
        QCOMPARE(run.windows.matchingOutcomes[0].Sum_otv, 1.0f);
    }
    // The sound task played its recording.
    if (answered.contains(DemoTask::Beeps)) {
        QCOMPARE(run.f.media.played.size(), 1);
        QVERIFY(run.f.media.played[0].path.endsWith(QStringLiteral("beeps.wav")));
    }

    const results::ParsedRecord record = results::parseLastResult(fileBytes(run.reportPath()));
    QCOMPARE(record.state, results::RecordState::Good);
    // Written at the tick that ended the test, by the program's clock.
    QVERIFY(record.writtenAt <= run.f.clock.moment);
    QVERIFY(record.writtenAt > run.f.clock.moment.addSecs(-2));
    QCOMPARE(record.fields.value(1), topic);
    QCOMPARE(record.fields.value(2), QStringLiteral("Правильных ответов ") +
                                         recordedShare(state.Sum_ok, state.separator) + u'%');
    QCOMPARE(record.fields.value(3), QStringLiteral("Отлично"));

    // One line per task row: the tasks answered once and right, those left
    // unasked with no answer.
    const QStringList lines = statisticsLines(run.statisticsPath());
    QCOMPARE(lines.size(), 1 + demoTaskCount);
    QCOMPARE(lines[0], QStringLiteral("Sts file for Kontrolix"));
    for (int row = 1; row <= demoTaskCount; ++row) {
        const bool asked = answered.contains(static_cast<DemoTask>(row));
        QCOMPARE(lines[row], asked ? QStringLiteral("1 9999") : QStringLiteral("0 0"));
    }
}

void TestDemoRun::runsWithTheSameSeedAndClockWriteTheSameBytes() {
    // The third run sets its points and clicks from the keyboard.
    QByteArray report[3];
    QByteArray statistics[3];
    QList<DemoTask> order[3];
    for (int i = 0; i < 3; ++i) {
        DemoRun run;
        run.picturesByKeyboard = i == 2;
        run.open();
        order[i] = run.answerUntilClosed(primesWrongPlanetsHalf);
        report[i] = fileBytes(run.reportPath());
        statistics[i] = fileBytes(run.statisticsPath());
    }
    QVERIFY(!report[0].isEmpty());
    QVERIFY(!statistics[0].isEmpty());
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(order[i], order[0]);
        QCOMPARE(report[i], report[0]);
        QCOMPARE(statistics[i], statistics[0]);
    }
    // And the same bytes as ever: a change to either file is a change of format.
    QCOMPARE(report[0], expectedBytes(QStringLiteral("report.kx"), report[0]));
    QCOMPARE(statistics[0], expectedBytes(QStringLiteral("demo.sts"), statistics[0]));
}

void TestDemoRun::wrongAnswersGiveTheMarkAndDeclinedRepeat() {
    DemoRun run;
    run.open();
    const QList<DemoTask> answered = run.answerUntilClosed(primesWrongPlanetsHalf);
    const auto& state = run.context().state;

    // At most 70,8 % remain possible: "Хорошо" is certain only at the last task.
    QCOMPARE(answered.size(), demoTaskCount);
    QCOMPARE(state.Sum_ok, 8.5f);
    QCOMPARE(state.col_npav, 2);
    QVERIFY(!state.data_open);
    QCOMPARE(state.povtor, 0);
    QCOMPARE(state.end_test1, 4);
    QVERIFY(run.windows.congratulations.isEmpty());

    QCOMPARE(run.f.dialogs.shown.size(), 2);
    const ports::Message& result = run.f.dialogs.shown.last();
    QCOMPARE(result.title, QStringLiteral("Хорошо  ") + topic);
    const QStringList expected{
        QStringLiteral("Тестирование закончено. "),
        topic,
        QStringLiteral("Правильных ответов 70,8%"),
        QStringLiteral("Минимальное количество правильных ответов для оценки:"),
        QStringLiteral("Отлично  85%"),
        QStringLiteral("Хорошо  70%"),
        QStringLiteral("Удовлетворительно  50%"),
        QString(),
        QStringLiteral("Оценка  Хорошо"),
        QStringLiteral("Есть небольшие ошибки."),
        QString(),
        QStringLiteral("Желаете повторно ответить на вызвавшие затруднения задания?"),
    };
    QCOMPARE(result.text.split(crlf), expected);
    QCOMPARE(result.buttons, ports::Buttons::YesNo);
    QCOMPARE(result.defaultButton, std::optional(ports::Answer::No));

    const results::ParsedRecord record = results::parseLastResult(fileBytes(run.reportPath()));
    QCOMPARE(record.state, results::RecordState::Good);
    QCOMPARE(record.fields.value(2), QStringLiteral("Правильных ответов 70,83334%"));
    QCOMPARE(record.fields.value(3), QStringLiteral("Хорошо"));

    // The mean share of each row: the primes none, the planets half.
    const QStringList lines = statisticsLines(run.statisticsPath());
    QCOMPARE(lines.size(), 1 + demoTaskCount);
    QCOMPARE(lines[0], QStringLiteral("Sts file for Kontrolix"));
    for (int row = 1; row <= demoTaskCount; ++row) {
        const auto task = static_cast<DemoTask>(row);
        const QString expectedLine = task == DemoTask::Primes    ? QStringLiteral("1 0")
                                     : task == DemoTask::Planets ? QStringLiteral("1 5")
                                                                 : QStringLiteral("1 9999");
        QCOMPARE(lines[row], expectedLine);
    }
}

void TestDemoRun::acceptedRepeatAsksTheWrongTasksAgain() {
    DemoRun run;
    run.f.dialogs.answers = {ports::Answer::Ok, ports::Answer::Yes};
    run.open();
    run.answerUntilClosed(primesWrongPlanetsHalf);
    const QByteArray firstReport = fileBytes(run.reportPath());
    const QByteArray firstStatistics = fileBytes(run.statisticsPath());
    const auto& state = run.context().state;

    // Yes: in the same tick the repeat pass shows its first task.
    QVERIFY(state.data_open);
    QCOMPARE(state.povtor, 2);
    QCOMPARE(run.context().model.header.col_vop, 2);
    QCOMPARE(state.nt, 1);
    const auto first = demoTaskShown(run.context());
    QVERIFY(first == DemoTask::Primes || first == DemoTask::Planets);
    // Its share of the whole test's points, rounded to a whole number.
    const QString share = first == DemoTask::Primes ? QStringLiteral("25") : QStringLiteral("8");
    QCOMPARE(run.view().caption,
             QStringLiteral("ПОВТОР! Демонстрационный тест: задание 1 (из 2). Макс. оценка ") +
                 share);
    QVERIFY(run.view().Frame1.visible);

    const QList<DemoTask> repeated = run.answerUntilClosed(allRight);
    QCOMPARE(repeated.size(), 2);
    QVERIFY(repeated.contains(DemoTask::Primes));
    QVERIFY(repeated.contains(DemoTask::Planets));
    QVERIFY(!state.data_open);

    const ports::Message& end = run.f.dialogs.shown.last();
    QCOMPARE(end.title, QStringLiteral("Повтор"));
    QCOMPARE(end.text, QStringLiteral("Тестирование закончено. ") + crlf + topic + crlf +
                           QStringLiteral("Правильных ответов 33,3%") + crlf);
    // Nothing of the repeat pass is saved.
    QCOMPARE(fileBytes(run.reportPath()), firstReport);
    QCOMPARE(fileBytes(run.statisticsPath()), firstStatistics);
}

// With the pictures the program ships, every answer that scores is
// acknowledged, whatever its type: fully right with ok.gif, partly with ok_.gif.
void TestDemoRun::shippedPicturesAcknowledgeEveryType() {
    const QString shipped = QStringLiteral(KONTROLIX_SOURCE_DIR "/resources");
    DemoRun run(shipped);
    run.open();
    const QList<DemoTask> answered = run.answerUntilClosed(primesWrongPlanetsHalf);
    QCOMPARE(answered.size(), demoTaskCount); // all seven types are among them

    // The primes scored nothing: no window for them.
    QCOMPARE(run.windows.feedback.size(), demoTaskCount - 1);
    int partly = 0;
    for (const ports::FeedbackRequest& shown : run.windows.feedback) {
        const bool full = shown.caption == QStringLiteral("       Правильно!");
        partly += full ? 0 : 1;
        QCOMPARE(shown.picturePath,
                 shipped + (full ? QStringLiteral("/ok.gif") : QStringLiteral("/ok_.gif")));
        QVERIFY(QFile::exists(shown.picturePath));
    }
    QCOMPARE(partly, 1); // the planets, half right
}

void TestDemoRun::aKilledRunIsFinishedOnceAtTheNextStart() {
    DemoRun run;
    run.open();
    const QList<DemoTask> answered = run.answerUntilClosed(allRight, 3);
    QVERIFY(answered.size() >= 3);
    QVERIFY(QFile::exists(run.journalPath()));
    const QDateTime killedAt = run.f.clock.moment;
    const auto shownBefore = run.f.dialogs.shown.size();
    run.f.clock.moment = killedAt.addSecs(30);
    run.killAndRestart();

    QVERIFY(!QFile::exists(run.journalPath()));
    QCOMPARE(run.f.dialogs.shown.size(), shownBefore + 1);
    QVERIFY(run.f.dialogs.shown.last().text.contains(
        QStringLiteral("Учтено ответов: %1.").arg(answered.size())));
    const QStringList lines = statisticsLines(run.statisticsPath());
    QCOMPARE(lines.size(), 1 + demoTaskCount);
    for (int row = 1; row <= demoTaskCount; ++row) {
        const bool asked = answered.contains(static_cast<DemoTask>(row));
        QCOMPARE(lines[row], asked ? QStringLiteral("1 9999") : QStringLiteral("0 0"));
    }
    // Broken off as of the last answer: the mark 0 of the next opening
    // counts its two minutes from there, not from the restart.
    const auto tempFolder = run.context().env.tempFolder;
    const results::ParsedRecord record = results::parseLastResult(fileBytes(run.reportPath()));
    QCOMPARE(record.fields.value(3), results::brokenOffText.toString());
    QVERIFY(record.writtenAt <= killedAt && record.writtenAt > killedAt.addSecs(-2));
    QVERIFY(results::report(tempFolder, run.f.clock));
    run.f.clock.moment = record.writtenAt.addSecs(results::brokenOffShowSeconds + 1);
    QVERIFY(!results::report(tempFolder, run.f.clock));

    // Nothing is left to finish at the start after.
    const QByteArray statistics = fileBytes(run.statisticsPath());
    run.killAndRestart();
    QCOMPARE(fileBytes(run.statisticsPath()), statistics);
    QCOMPARE(run.f.dialogs.shown.size(), shownBefore + 1);
}

void TestDemoRun::aMergeBegunBeforeAKillCountsOnce_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("written");
    QTest::newRow("no statistics before, killed after writing") << false << true;
    QTest::newRow("no statistics before, killed before writing") << false << false;
    QTest::newRow("statistics before, killed after writing") << true << true;
    QTest::newRow("statistics before, killed before writing") << true << false;
}

// The start that finished a run is killed itself, its merge begun: the
// statistics hold the run's answers once either way.
void TestDemoRun::aMergeBegunBeforeAKillCountsOnce() {
    QFETCH(bool, earlier);
    QFETCH(bool, written);
    DemoRun run;
    if (earlier) {
        // An earlier run leaves statistics of its own.
        run.open();
        QVERIFY(!run.answerUntilClosed(allRight, 2).isEmpty());
        run.killAndRestart();
        run.startProgram(run.testPath());
    }
    const QByteArray before = fileBytes(run.statisticsPath());
    QCOMPARE(before.isEmpty(), !earlier);
    run.open();
    QVERIFY(!run.answerUntilClosed(allRight, 3).isEmpty());
    const QByteArray journal = fileBytes(run.journalPath());
    run.killAndRestart();
    const QByteArray mergedOnce = fileBytes(run.statisticsPath());
    QVERIFY(mergedOnce != before);

    results::JournalNote begun;
    begun.kind = results::JournalNoteKind::Merging;
    begun.statisticsExisted = earlier; // as the merge found the file
    begun.statisticsChecksum = results::checksumOf(before);
    begun.at = run.f.clock.moment;
    putFile(run.journalPath(), journal + results::journalRecord(begun));
    if (!written && earlier)
        putFile(run.statisticsPath(), before);
    if (!written && !earlier)
        QVERIFY(QFile::remove(run.statisticsPath()));
    run.killAndRestart();
    QCOMPARE(fileBytes(run.statisticsPath()), mergedOnce);
    QVERIFY(!QFile::exists(run.journalPath()));
}

void TestDemoRun::aJournalOfAChangedOrDamagedTestIsKeptAside_data() {
    QTest::addColumn<QString>("why");
    QTest::newRow("test file changed") << QStringLiteral("changed");
    QTest::newRow("journal damaged") << QStringLiteral("damaged");
}

void TestDemoRun::aJournalOfAChangedOrDamagedTestIsKeptAside() {
    QFETCH(QString, why);
    DemoRun run;
    run.open();
    QVERIFY(!run.answerUntilClosed(allRight, 2).isEmpty());
    if (why == u"changed") {
        QFile test(run.testPath());
        QVERIFY(test.open(QIODevice::Append));
        test.write("\r\n");
    } else {
        QByteArray bytes = fileBytes(run.journalPath());
        bytes[20] = static_cast<char>(bytes[20] ^ 1); // inside the start record
        putFile(run.journalPath(), bytes);
    }
    run.killAndRestart();

    QVERIFY(!QFile::exists(run.journalPath()));
    const QStringList aside = QDir(run.context().env.tempFolder)
                                  .entryList({QStringLiteral("kontrolix.journal.") + why + u'*'});
    QCOMPARE(aside.size(), 1);
    QVERIFY(run.f.dialogs.shown.last().text.contains(aside[0]));
    QVERIFY(!QFile::exists(run.statisticsPath()));
    QVERIFY(!QFile::exists(run.reportPath()));
}

// A journal that cannot be kept is told once, and the test runs to its end.
void TestDemoRun::aJournalThatCannotBeWrittenWarnsOnce() {
    DemoRun run;
    run.session->start();
    QVERIFY(QDir().mkdir(run.journalPath())); // something else holds its name
    run.tick();
    run.answerUntilClosed(primesWrongPlanetsHalf);
    QVERIFY(!run.context().state.data_open);
    const auto warnings =
        std::count_if(run.f.dialogs.shown.begin(), run.f.dialogs.shown.end(), [](const auto& m) {
            return m.text.contains(QStringLiteral("журнал тестирования"));
        });
    QCOMPARE(warnings, 1);
    QCOMPARE(results::parseLastResult(fileBytes(run.reportPath())).fields.value(3),
             QStringLiteral("Хорошо"));
}

QTEST_GUILESS_MAIN(TestDemoRun)
#include "tst_demo_run.moc"
