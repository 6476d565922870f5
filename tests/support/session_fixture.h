#pragma once
// A SessionContext wired to fakes of every port, for tests of the running
// test's procedures:
//
//   SessionFixture f;                       // program folder and temp folder are fresh
//   f.loadTest(TestFileBuilder().singleChoice(...).raw());
//   flow::ShowTask(f.session, 1);
//   QCOMPARE(f.dialogs.shown.size(), 0);
//
// Every fake records what it was asked; the modal windows answer the matching
// window from matchingOutcomes (default: left by ">" after one tick of the
// window's timer, or scored with no lines once that tick ends the time).
#include "core/flow/record/session_context.h"
#include "core/ports/system_random.h"
#include "core/testfile/raw_test_file.h"
#include "fake_clock.h"
#include "fake_desktop.h"
#include "fake_dialogs.h"
#include "fake_keyboard_layout.h"
#include "fake_spelling.h"
#include "fake_workbooks.h"

#include <QHash>
#include <QList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace kx::testing {

// Every line is 240 twips high; a text wraps every `charactersPerLine` characters.
class FakeTextMeasure final : public ports::TextMeasure {
public:
    int lineHeight = 240;
    int charactersPerLine = 60;
    int wrappedHeight(const QString& text, int, const ports::FontSpec&) const override {
        const auto lines =
            std::max<qsizetype>(1, (text.size() + charactersPerLine - 1) / charactersPerLine);
        return static_cast<int>(lines) * lineHeight;
    }
};

// Sizes by file name (the last path component); unknown files have none.
class FakePictures final : public ports::Pictures {
public:
    QHash<QString, QSize> sizes;
    std::optional<QSize> pixelSize(const QString& path) const override;
};

class FakeMedia final : public ports::Media {
public:
    struct Played {
        QString path;
        bool video = false;
    };
    QList<Played> played;
    int closes = 0;
    void play(const QString& path, bool video) override { played.append({path, video}); }
    void close() override { ++closes; }
};

class FakeTones final : public ports::Tones {
public:
    QList<std::vector<ports::Tone>> played;
    void play(const std::vector<ports::Tone>& notes) override { played.append(notes); }
};

class FakeHelp final : public ports::Help {
public:
    QList<QPair<QString, int>> shown;
    // Runs while help is open: the person reads for a while.
    std::function<void()> whileOpen;
    void show(const QString& fileName, int topic) override {
        shown.append({fileName, topic});
        if (whileOpen)
            whileOpen();
    }
};

class FakeModalWindows final : public ports::ModalWindows {
public:
    QList<ports::FeedbackRequest> feedback;
    QList<ports::CongratulationRequest> congratulations;
    QList<ports::AnimationRequest> animations;
    QList<ports::MatchingInput> matchingInputs;
    std::deque<ports::MatchingOutcome> matchingOutcomes;
    static constexpr float matchingTimerSeconds = 0.5f;
    // The lowest and highest stack frame the matching window was opened from:
    // equal when no window was opened inside another one's hand-back.
    std::pair<quintptr, quintptr> matchingFrames{~quintptr{0}, 0};
    // Runs while the feedback window is open (the clock keeps ticking there).
    std::function<void()> whileFeedbackOpen;
    void showFeedback(const ports::FeedbackRequest& r) override {
        feedback.append(r);
        if (whileFeedbackOpen)
            whileFeedbackOpen();
    }
    void showCongratulation(const ports::CongratulationRequest& r) override {
        congratulations.append(r);
    }
    void showAnimation(const ports::AnimationRequest& r) override { animations.append(r); }
    ports::MatchingOutcome runMatching(const ports::MatchingInput& input) override;
};

struct SessionFixture {
    FakeDialogs dialogs;
    FakeClock clock;
    ports::SeededRandom random{12345};
    FakeKeyboardLayout keyboard;
    FakeTextMeasure measure;
    FakePictures pictures;
    FakeMedia media;
    FakeTones tones;
    FakeHelp help;
    FakeModalWindows windows;
    FakeDictionaries dictionaries;
    FakeSpellingWindow spellingWindow;
    FakeShell shell;
    FakeAboutDialog about;
    FakeWorkbooks workbooks;
    FakePrinter printer;
    QTemporaryDir programDir;
    QTemporaryDir tempDir;
    QTemporaryDir testDir; // where loadTest puts the test file
    flow::SessionContext session;

    SessionFixture();
    SessionFixture(const SessionFixture&) = delete;
    SessionFixture& operator=(const SessionFixture&) = delete;

    // Writes the test into testDir as name, reads it into session.model with
    // the reader, and sets FileName, FilenamePath, FileName_sts, nom_last_vop
    // arrays as an opening would, without the opening's dialogs. Returns the path.
    QString loadTest(const testfile::RawTestFile& file,
                     const QString& name = QStringLiteral("test.ktx"));
    // Writes a file (e.g. a picture) beside the test.
    QString putBesideTest(const QString& name, const QByteArray& bytes = "x");
    QString putInProgramFolder(const QString& name, const QByteArray& bytes = "x");
    // The fakes as the ports of a whole flow::TestSession, as the program wires them.
    flow::SessionPorts ports();
};

} // namespace kx::testing
