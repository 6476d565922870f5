/*
 * Fakes for pictures and modal windows, plus a fixture that wires every fake port into one
 * SessionContext. loadTest writes the enciphered test file into testDir and reads the same raw
 * file into the session model. It then sets the file names and clears the answer state, as opening
 * a file in the program would.
 */
#include "session_fixture.h"

#include "core/flow/record/run_state.h"
#include "core/testfile/test_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <algorithm>

namespace kx::testing {

// The lookup goes by file name alone, so the same picture name in any folder gives the same size.
std::optional<QSize> FakePictures::pixelSize(const QString& path) const {
    const QString name = QFileInfo(path).fileName();
    if (!sizes.contains(name))
        return std::nullopt;
    return sizes.value(name);
}

ports::MatchingOutcome FakeModalWindows::runMatching(const ports::MatchingInput& input) {
    matchingInputs.append(input);
    // The lowest and highest stack frame addresses seen across calls are kept, so a test can see
    // how far the stack moved between matching windows.
    const auto frame = reinterpret_cast<quintptr>(__builtin_frame_address(0));
    matchingFrames.first = std::min(matchingFrames.first, frame);
    matchingFrames.second = std::max(matchingFrames.second, frame);
    if (!matchingOutcomes.empty()) {
        ports::MatchingOutcome outcome = matchingOutcomes.front();
        matchingOutcomes.pop_front();
        return outcome;
    }
    // Unscripted, the person leaves by ">" after one tick of the window's
    // timer; when that tick ends the time, the window scores no lines.
    ports::MatchingOutcome outcome;
    outcome.sSoot4 = input.sSoot4;
    // For example, when input.time equals matchingTimerSeconds the time left is 0, so the branch
    // below ends the window with no lines.
    outcome.time = input.time - matchingTimerSeconds;
    if (outcome.time > 0) {
        outcome.AnsSootPageDown = true;
        return outcome;
    }
    // The time has run out: the lines are dropped and the window counts as answered with OK.
    outcome.sSoot4.clear();
    outcome.AnsSoot = true;
    outcome.Soot_OK = true;
    return outcome;
}

namespace {

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

} // namespace

// Here session is given the fixture's own fakes through ports(). The temp folder gets a trailing
// slash, and the program start uses '.' and ',' as separators.
SessionFixture::SessionFixture() : session{ports()} {
    session.env.programFolder = programDir.path();
    session.env.tempFolder = tempDir.path() + u'/';
    session.env.screen = {19200, 14400, 300, 400};
    flow::setProgramStart(session.state, {u'.', u','}, text::Language::Russian, false, 0);
}

flow::SessionPorts SessionFixture::ports() {
    return {dialogs, clock,   random,       keyboard,       measure, pictures, media,     tones,
            help,    windows, dictionaries, spellingWindow, shell,   about,    workbooks, printer};
}

QString SessionFixture::loadTest(const testfile::RawTestFile& file, const QString& name) {
    const QString path = writeFile(testDir.filePath(name), testfile::encipherTestFile(file));
    testfile::TestReadInputs inputs;
    inputs.separator = session.state.separator;
    // The model is read from the in-memory file, with the session's separator, so it matches what
    // the session itself would read.
    auto result = testfile::readTestFile(file, inputs);
    if (!result.ok())
        qFatal("test fixture unreadable: %s", qPrintable(testfile::errorText(*result.error)));
    session.model = std::move(result.model);
    auto& state = session.state;
    state.FileName = path;
    state.FileName_ = path;
    state.FileName_1 = path;
    state.FilenamePath = testDir.path() + u'/';
    // The last three characters are replaced, so "a.ktx" becomes "a.sts".
    state.FileName_sts = path.left(path.size() - 3) + QStringLiteral("sts");
    // Clearing happens after the model is set, because the answer counts are sized by the new
    // model's nom_last_vop.
    flow::clearForNewFile(state);
    flow::clearAnswerCounts(state, session.model.header.nom_last_vop);
    return path;
}

QString SessionFixture::putBesideTest(const QString& name, const QByteArray& bytes) {
    return writeFile(testDir.filePath(name), bytes);
}

QString SessionFixture::putInProgramFolder(const QString& name, const QByteArray& bytes) {
    return writeFile(programDir.filePath(name), bytes);
}

} // namespace kx::testing
