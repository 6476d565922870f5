// Imported banks run in the program: each fixture is imported and packed,
// opened from the command line by the session behind the main window, and
// every task is answered right through its controls, to the congratulation.
#include "bank_yaml.h"
#include "commands.h"
#include "demo_windows.h"
#include "session_fixture.h"

#include "core/flow/session/test_session.h"
#include "core/shell/startup.h"
#include "core/testfile/raw_test_file.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>
#include <optional>

using namespace kx;
using namespace kx::kxtool;
using namespace kx::testing;

namespace {

// Folder of the bank fixtures, with a trailing slash so that each data row's file name can be
// appended to it directly.
const QString fixtures = QStringLiteral(KONTROLIX_SOURCE_DIR "/tools/kxtool/tests/bank/");

// Reads a whole file, or gives an empty array when the file cannot be opened, so a missing file
// fails in a later step that reads its content.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs one kxtool command with its output and errors captured in strings. The error text is
// printed only when the exit code is not exitOk, so a failing import or pack shows its cause
// before the caller's qFatal.
bool run(const QStringList& arguments) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const bool ok = runCommand(arguments, o, e) == exitOk;
    if (!ok)
        qWarning().noquote() << err;
    return ok;
}

// Carries one fixture through its whole run: the fixture ports, the demo modal windows, the
// session built over them, and the bank read back from the packed file. The constructor does all
// the setup, so answerAll can be called straight after it.
class BankRun {
public:
    // The steps run in a fixed order: import to YAML, raise the threshold, pack, read the bank,
    // record picture sizes, then build the session. Each step reads the file the step before it
    // wrote, so any failure is fatal.
    explicit BankRun(const QString& bank) {
        f.dialogs.allowMessages();
        const QString yaml = f.testDir.filePath("bank.yaml");
        if (!run({"import", bank, "-o", yaml}))
            qFatal("the bank does not import");
        // The top mark needs every point, so no early decision ends the run.
        QByteArray source = bytesOf(yaml).replace("threshold: 85", "threshold: 100");
        // A short write counts as a failure, because otherwise pack would read a truncated source.
        QFile rewritten(yaml);
        if (!rewritten.open(QIODevice::WriteOnly) || rewritten.write(source) != source.size())
            qFatal("cannot rewrite the source");
        rewritten.close();
        if (!run({"pack", yaml}))
            qFatal("the imported source does not pack");
        // The bank is read from the packed file, not from the YAML, so its task rows are those the
        // session uses. Nom_vop holds 1-based rows into it, so row 1 is questions[0].
        const auto read = testfile::decipherTestFile(bytesOf(f.testDir.filePath("bank.ktx")));
        tasks = testBank(read.file, f.testDir.path());
        // Only .gif and .bmp files in the test folder are measured. Their sizes go to the picture
        // port under their bare file names.
        for (const QString& name : QDir(f.testDir.path()).entryList({"*.gif", "*.bmp"}))
            f.pictures.sizes.insert(name, QImageReader(f.testDir.filePath(name)).size());
        // These inputs, with the packed file as the command line, pass through Form_Load to give
        // the session its start state.
        shell::StartupInputs inputs;
        inputs.screen = f.session.env.screen;
        inputs.regional = QLocale(QLocale::Russian, QLocale::Russia);
        inputs.layoutCode = f.keyboard.code;
        inputs.programFolder = f.session.env.programFolder;
        inputs.commandLine = f.testDir.filePath("bank.ktx");
        session.emplace(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, f.measure,
                                           f.pictures, f.media, f.tones, f.help, windows,
                                           f.dictionaries, f.spellingWindow, f.shell, f.about,
                                           f.workbooks, f.printer},
                        f.session.env, shell::Form_Load(inputs));
    }

    flow::SessionContext& context() { return session->context(); }

    // Each tick moves the fixture clock on by 300 ms before the session's own tick, so anything
    // the session times sees that time pass.
    void tick() {
        f.clock.moment = f.clock.moment.addMSecs(300);
        session->tick();
    }

    // Answers every task right as it comes; returns the task rows answered.
    QList<int> answerAll() {
        // The matching window opens as its task is shown: its pairs are set first.
        for (const BankQuestion& q : tasks.questions)
            if (q.kind == BankKind::Matching)
                windows.pairsToDraw = pairsOf(q);
        // The session starts and gets one tick before the first task is read.
        session->start();
        tick();
        QList<int> answered;
        // The loop is bounded at three passes per task plus three. For the 12-task bank that is 39
        // passes of three ticks each; a run that is still open after that is fatal.
        for (int guard = 0; guard < 3 * tasks.questions.size() + 3; ++guard) {
            if (!context().state.data_open)
                return answered;
            // nt is the current position in Nom_vop. A row already answered is skipped, so a task
            // that is still shown on a later pass is not answered twice.
            const int row = context().state.Nom_vop[std::size_t(context().state.nt)];
            if (row >= 1 && row <= tasks.questions.size() && !answered.contains(row) &&
                tasks.questions.at(row - 1).kind != BankKind::Matching) {
                answered << row;
                answer(tasks.questions.at(row - 1));
            }
            // Three ticks between passes give the session time to move on to the next task.
            for (int i = 0; i < 3; ++i)
                tick();
        }
        qFatal("the imported test did not end");
    }

    // The matching tasks answered in their window so far.
    qsizetype matched() const { return windows.matchingOutcomes.size(); }

    // Turns each 1-based index pair into texts. For example, the pair (2, 1) gives items[1] with
    // right[0].
    static QList<QPair<QString, QString>> pairsOf(const BankQuestion& q) {
        QList<QPair<QString, QString>> pairs;
        for (const auto& [left, right] : q.pairs)
            pairs.append({q.items.at(left - 1), q.right.at(right - 1)});
        return pairs;
    }

    SessionFixture f;
    DemoModalWindows windows{f.random, f.measure, f.pictures};
    std::optional<flow::TestSession> session;
    Bank tasks;

private:
    // Finds the on-screen place of an option whose shown text (Var_ekr) or answer text (Var_otv)
    // equals the given text. A text that matches neither is fatal.
    int placeOf(const QString& text) {
        for (std::size_t i = 0; i < context().task.Var_ekr.size(); ++i)
            if (context().task.Var_ekr[i] == text || context().task.Var_otv[i] == text)
                return int(i);
        qFatal("no option reads %s", qPrintable(text));
    }

    // A disabled OK is fatal, so an answer the session does not accept stops the run at once
    // instead of running into the loop guard.
    void pressOk() {
        if (!session->view().Command1.enabled)
            qFatal("OK is not enabled for the answer");
        session->okClicked();
    }

    void answer(const BankQuestion& q) {
        switch (q.kind) {
        // Picks the option with the highest weight; when weights tie, max_element keeps the first.
        case BankKind::Single: {
            const auto best = std::max_element(
                q.choices.begin(), q.choices.end(),
                [](const BankChoice& a, const BankChoice& b) { return a.weight < b.weight; });
            session->optionClicked(placeOf(best->text));
            return pressOk();
        }
        // Ticks every option that has a positive weight.
        case BankKind::Multiple:
            for (const BankChoice& c : q.choices)
                if (c.weight > 0)
                    session->checkBoxClicked(placeOf(c.text));
            return pressOk();
        // Types the first listed answer text.
        case BankKind::Text:
            session->textBoxMouseDown();
            session->textBoxEdited(q.choices.first().text);
            tick(); // the clock enables OK once the box holds an answer
            return pressOk();
        // Each digit of the first order code is a 1-based item number, clicked in that sequence.
        // For example, "21" clicks item 2 and then item 1.
        case BankKind::Ordering:
            for (const QChar digit : q.orders.first().text)
                session->checkBoxClicked(placeOf(q.items.at(digit.digitValue() - 1)));
            return pressOk();
        // Clicks the centre of each region, converted from pixels to twips. For example, region
        // 0,0,10,10 at 15 twips per pixel clicks (75, 75).
        case BankKind::Points:
            for (const BankRegion& r : q.regions)
                session->pictureMouseDown((r.x1 + r.x2) / 2 * f.session.env.twipsPerPixelX,
                                          (r.y1 + r.y2) / 2 * f.session.env.twipsPerPixelY);
            return pressOk();
        case BankKind::Matching:
            return; // answered in its window as the task was shown
        case BankKind::Click:
            break;
        }
        // Only a Click task reaches this point. Meeting one here is fatal.
        qFatal("no one-click tasks are imported");
    }
};

} // namespace

class KxtoolBankRun : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a fixture file and the number of tasks its import must yield.
    void importedBankRunsToTheCongratulation_data() {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("tasks");
        QTest::newRow("gift") << "every_construct.gift" << 12;
        QTest::newRow("aiken") << "aiken.txt" << 2;
        QTest::newRow("moodle") << "pictures.xml" << 8;
    }

    void importedBankRunsToTheCongratulation() {
        QFETCH(QString, bank);
        QFETCH(int, tasks);
        BankRun r(fixtures + bank);
        QCOMPARE(r.tasks.questions.size(), tasks);
        const QList<int> answered = r.answerAll();
        // Every task counts exactly once: either it was answered through its controls or its
        // matching window reported an outcome.
        QCOMPARE(answered.size() + r.matched(), tasks);
        const auto& state = r.context().state;
        // The check that Sum_bal is above 0 stops a run with no points from passing the next check
        // as 0 equals 0.
        QVERIFY(state.Sum_bal > 0);
        QCOMPARE(state.Sum_ok, state.Sum_bal);
        QCOMPARE(r.windows.congratulations.size(), 1);
        QVERIFY(r.windows.congratulations[0].label.startsWith(u"Поздравляю!"_qs));
        QCOMPARE(r.f.dialogs.shown.size(), 1); // the information screen only
    }
};

QTEST_GUILESS_MAIN(KxtoolBankRun)
#include "tst_kxtool_bank_run.moc"
