// A working folder that cannot be used: the program starts, tells the person
// once which folder it is and why, and keeps no path into it.
#include "core/flow/session/test_session.h"
#include "session_fixture.h"
#include "write_faults.h"

#include <QtTest>
#include <unistd.h>

using namespace kx;

namespace {

// The ways the working folder is spoiled before the program starts; Nothing and FullDisk leave the
// folder unmade here.
enum class Spoil { Nothing, SymbolicLink, FileInPlace, UnderAFile, OtherOwner, FullDisk };

// Starts the program as main does, with KONTROLIX_TEMP naming folder.
struct Started {
    testing::SessionFixture f;
    // Empty until start, because the session can only be built after the working folder has been
    // resolved.
    std::optional<flow::TestSession> session;

    void start(const QString& folder) {
        // The variable is set only around openWorkingFolder and removed at once, so later tests
        // start without it.
        qputenv("KONTROLIX_TEMP", folder.toUtf8());
        flow::Environment env = f.session.env;
        env.useWorkingFolder(settings::openWorkingFolder());
        qunsetenv("KONTROLIX_TEMP");
        shell::StartupInputs inputs;
        inputs.screen = env.screen;
        inputs.programFolder = env.programFolder;
        // Built like main builds it: every port is a fake from the fixture, and the environment
        // carries the folder just resolved.
        session.emplace(flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, f.measure,
                                           f.pictures, f.media, f.tones, f.help, f.windows,
                                           f.dictionaries, f.spellingWindow, f.shell, f.about,
                                           f.workbooks, f.printer},
                        env, shell::Form_Load(inputs));
        session->start();
    }
};

// Returns the path the program is told to use. For UnderAFile that path lies beneath a plain file,
// so it cannot be created. For OtherOwner the result is empty when chown fails, and the test
// rejects an empty result.
QString spoil(Spoil how, const QTemporaryDir& dir) {
    const QString work = dir.filePath("work");
    switch (how) {
    case Spoil::Nothing:
    case Spoil::FullDisk:
        break;
    case Spoil::SymbolicLink:
        QDir().mkpath(dir.filePath("elsewhere"));
        QFile::link(dir.filePath("elsewhere"), work);
        break;
    case Spoil::FileInPlace:
        testing::putFile(work, "not a folder");
        break;
    case Spoil::UnderAFile:
        testing::putFile(work, "not a folder");
        return work + "/kontrolix";
    case Spoil::OtherOwner:
        QDir().mkpath(work);
        if (::chown(QFile::encodeName(work).constData(), 65534, 65534) != 0)
            return {};
        break;
    }
    return work;
}

} // namespace

Q_DECLARE_METATYPE(Spoil)

class WorkingFolder : public QObject {
    Q_OBJECT
private slots:
    // reason is the text that must follow the folder path in the warning; kept says whether
    // tempFolder stays set after the warning.
    void unusableFolderIsToldOnce_data() {
        QTest::addColumn<Spoil>("how");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("kept");
        QTest::newRow("symbolic link")
            << Spoil::SymbolicLink << "это символическая ссылка" << false;
        QTest::newRow("file in its place")
            << Spoil::FileInPlace << "на её месте файл, а не папка" << false;
        QTest::newRow("cannot be made") << Spoil::UnderAFile << "её не удалось создать (" << false;
        QTest::newRow("someone else's")
            << Spoil::OtherOwner << "её владелец - другой пользователь" << false;
        // Space may be freed while the program runs: the folder is kept.
        QTest::newRow("full disk") << Spoil::FullDisk << "на диске нет места" << true;
    }
    void unusableFolderIsToldOnce() {
        QFETCH(Spoil, how);
        QFETCH(QString, reason);
        QFETCH(bool, kept);
        if (how == Spoil::OtherOwner && ::getuid() != 0)
            QSKIP("handing a folder to another user needs root");
        QTemporaryDir dir;
        const QString folder = spoil(how, dir);
        QVERIFY(!folder.isEmpty());
        Started started;
        started.f.dialogs.allowMessages(); // the message is checked below
        if (how == Spoil::FullDisk) {
            QDir().mkpath(folder);
            // For a full disk the folder exists and is otherwise sound, so only the write fault
            // during start can make it unusable.
            testing::underFault(testing::WriteFault::FullDisk, folder,
                                [&] { started.start(folder); });
        } else {
            started.start(folder);
        }
        const auto& shown = started.f.dialogs.shown;
        // Exactly one warning must be shown, naming the folder and the reason. No path into the
        // folder may remain unless the row keeps it, and no probe file may be left behind.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Kontrolix"));
        QCOMPARE(shown[0].icon, ports::Icon::Warning);
        QVERIFY2(shown[0].text.startsWith("Рабочая папка программы " + folder +
                                          " не может быть использована: " + reason),
                 qPrintable(shown[0].text));
        QVERIFY(shown[0].text.endsWith("тест открыть не удастся."));
        QCOMPARE(started.session->context().env.tempFolder.isEmpty(), !kept);
        QVERIFY(!QFileInfo::exists(folder + "/.kontrolix-probe"));
    }

    // A read-only private folder is the user's own: it is made writable again.
    void goodOrRepairableFolderIsSilent() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("work");
        // The first pass starts with no folder, so the program makes it. The second makes the
        // folder left by the first pass read-only for its owner. Both passes must be silent and
        // leave a writable, empty folder stored with a trailing slash.
        for (const auto mode : {QFile::Permissions{}, QFile::ReadOwner | QFile::ExeOwner}) {
            if (mode != QFile::Permissions{})
                QVERIFY(QFile::setPermissions(folder, mode));
            Started started;
            started.start(folder);
            QVERIFY(started.f.dialogs.shown.isEmpty());
            QCOMPARE(started.session->context().env.tempFolder, folder + "/");
            QVERIFY(QFileInfo(folder).isWritable());
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        }
    }
};

QTEST_GUILESS_MAIN(WorkingFolder)
#include "tst_working_folder.moc"
