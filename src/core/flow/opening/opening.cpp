#include "core/flow/opening/opening.h"

#include "core/flow/opening/opening_file.h"
#include "core/flow/opening/opening_protocol.h"
#include "core/flow/opening/opening_slides.h"
#include "core/flow/opening/opening_working_copy.h"
#include "core/flow/record/room.h"
#include "core/results/last_result_file.h"
#include "core/results/statistics_weights.h"
#include "core/testfile/test_reader.h"
#include "core/text/codec.h"

#include <algorithm>

namespace kx::flow {
namespace {

// Go: the opening goes on. Failed: it ends with the window idle. Quit: a
// slide start has ended the program.
enum class Step { Go, Failed, Quit };

void clearResultBar(view::MainWindowView& view) {
    view.Shape[1].geometry.width = 0;
    view.Shape[2].geometry.width = 0;
}

// A test broken off by closing the window shortly before: its mark 0 is
// counted up as at the end of a test.
void showBrokenOffMark(SessionContext& session) {
    session.view.Image1.picture.clear();
    session.state.end_test1 = 0;
    session.state.x_lab = 1;
    session.view.Label2.caption = QStringLiteral("0");
    session.view.Label2.visible = true;
}

void checkLastResult(SessionContext& session) {
    if (session.env.tempFolder.isEmpty())
        return;
    if (results::report(session.env.tempFolder, session.ports.clock))
        showBrokenOffMark(session);
}

// Steps 10 to 12: header and options, the start signal, the slide paths.
Step readHeaderAndOptions(SessionContext& session, const testfile::PlainLineReader& plain,
                          testfile::TestModel& model) {
    if (plain.error() != testfile::RawReadError::None)
        return Step::Failed;
    RunState& state = session.state;
    state.str_1 = text::fromCp1251(plain.header());
    state.str_3 = text::fromCp1251(plain.options());
    testfile::TestReadInputs inputs;
    inputs.separator = state.separator;
    inputs.startedFromSlide = state.nom_slade != 0;
    if (testfile::readHeader(testfile::fieldsOf(plain.header()), inputs, model))
        return Step::Failed;
    const auto optionsError =
        testfile::readOptions(testfile::fieldsOf(plain.options()), inputs, model);
    if (model.options.startSignal)
        session.ports.tones.play(startSignal());
    if (optionsError)
        return Step::Failed;
    if (state.nom_slade != 0 && model.options.ppoint.isEmpty()) {
        session.ports.dialogs.message(missingSlideBlockMessage());
        return Step::Quit;
    }
    if (state.nom_slade > lastSlideNumber) {
        exportSlideTable(model, session.env.tempFolder, session.ports.dialogs);
        return Step::Quit;
    }
    return Step::Go;
}

// Step 13. A protocol test whose folder cannot be written is refused here,
// before the person gives a name for a protocol that could not be kept.
Step checkProtocol(SessionContext& session, const testfile::TestModel& model) {
    if (session.state.nom_slade != 0 || !model.header.Protokol)
        return Step::Go;
    if (const auto refusal = protocolRefusal(session.state.FilenamePath)) {
        session.ports.dialogs.message(*refusal);
        return Step::Failed;
    }
    identifyPerson(session);
    return Step::Go;
}

// Step 14. The same test again keeps its rows (with their corrected weights).
// The view is drawn only between events, so the bar is set once at the end.
Step readTasks(SessionContext& session, testfile::PlainLineReader& plain,
               testfile::TestModel& model) {
    if (session.state.re_start) {
        model.Tab_vop = std::move(session.model.Tab_vop);
        return Step::Go;
    }
    session.view.ProgressBar1.visible = true;
    session.view.progressValue = 0;
    const auto error = testfile::readTaskLines(plain, session.state.separator, model);
    // The bar runs to n_l_vop + 1: more task lines than that do not belong
    // to this header, and the file is refused before any fault of a line is
    // shown. The lines are counted as far as a test may have them; a file
    // of more lines than that is refused by the reading itself.
    if (plain.taskLinesCounted() > qsizetype(model.header.n_l_vop) + 1)
        return Step::Failed;
    if (error) {
        if (error->kind == testfile::TestReadErrorKind::DamagedType)
            session.ports.dialogs.message(testfile::damagedTestMessage());
        return Step::Failed;
    }
    session.view.progressValue = 100;
    return Step::Go;
}

// The statistics of this test: weight correction changes the weights by
// them, and refinement measures the result's spread against their means.
// Means of an earlier test never stand in for this one's.
void readAnswerStatistics(SessionContext& session) {
    auto& means = session.memory.Sred_otv;
    std::fill(means.begin(), means.end(), 0.0f);
    const bool correcting = session.model.options.KorrectBals;
    if (!correcting && session.model.header.N_max == 0)
        return;
    results::KorrectBalsInput input;
    input.FileName_sts = session.state.FileName_sts;
    input.testWorkingCopy = session.state.str_2;
    input.nom_last_vop = session.model.header.nom_last_vop;
    input.separator = session.state.separator;
    const std::vector<float> read = results::answerMeans(input);
    std::copy_n(read.begin(), std::min(read.size(), means.size()), means.begin());
    if (correcting)
        results::KorrectBals_sts(session.model.Tab_vop, input);
}

// Step 16.
void switchToTestState(SessionContext& session) {
    markOpened(session.state);
    view::MainWindowView& view = session.view;
    view.Command2.visible = false;
    view.Command3.visible = false;
    view.Command1.enabled = false;
    view.Command1.toolTip.clear();
    showReady(session);
    clearAnswerCounts(session.state, session.model.header.nom_last_vop);
}

// Steps 6 to 16, once the file is known to be an existing test.
Step loadTest(SessionContext& session, const QString& path) {
    RunState& state = session.state;
    state.FileName = path;
    state.str_2 = session.env.tempFolder + ownNameOf(path);
    if (session.env.tempFolder.isEmpty())
        return Step::Failed;
    WorkingCopy copy = makeWorkingCopy(state.FileName, state.str_2);
    reportSaveFailure(session, copy.write);
    if (!copy.bytes)
        return Step::Failed;
    state.re_start = state.FileName == state.FileName_;
    state.FileName_ = state.FileName;
    session.view.panel(1).text = QStringLiteral("Загрузка и расшифровка теста ...");

    // The reader deciphers the task lines in the place of the bytes read.
    testfile::PlainLineReader plain(std::move(*copy.bytes));
    testfile::TestModel model;
    if (const Step step = readHeaderAndOptions(session, plain, model); step != Step::Go)
        return step;
    if (const Step step = checkProtocol(session, model); step != Step::Go)
        return step;
    if (const Step step = readTasks(session, plain, model); step != Step::Go)
        return step;
    testfile::finishReading(model);
    session.model = std::move(model);
    readAnswerStatistics(session);
    switchToTestState(session);
    return Step::Go;
}

// The window stays idle; the test that failed is not "the one opened last".
void endFailedOpening(SessionContext& session) {
    session.state.FileName_.clear();
    session.view.ProgressBar1.visible = false;
    forgetOpenFolder(session);
    showReady(session);
}

} // namespace

std::vector<ports::Tone> startSignal() {
    return {{392, 250}, {349, 250}, {0, 250}, {349, 1300}};
}

void openTest(SessionContext& session) {
    clearResultBar(session.view);
    checkLastResult(session);
    const std::optional<QString> name = takeFileName(session);
    if (!name)
        return;
    clearAtOpeningStart(session.state, session.model);
    const std::optional<QString> path = acceptTestFile(session, *name);
    if (!path)
        return;
    switch (loadTest(session, *path)) {
    case Step::Go:
        return;
    case Step::Failed:
        endFailedOpening(session);
        return;
    case Step::Quit:
        session.quitRequested = true;
        return;
    }
}

} // namespace kx::flow
