// Settings files and the private working folder.
#include "core/settings/ini_file.h"
#include "core/settings/temporary_directory.h"
#include "core/text/codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kx::settings;

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file so it holds exactly the given bytes, without going through the
// code under test.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsWhenMissing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        // With no file, and then with the key present only in another section, the given default
        // comes back.
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Rus"));
        writeAll(path, "[Other]\nLang=Ukr\n");
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Rus"));
        // Passing notSet as the default brings back "?".
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", notSet), QStringLiteral("?"));
    }

    void readsWindowsFilesUnchanged() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        // CRLF line ends, a leading comment line, lower-case section and key names, and CP1251
        // bytes, as in a file written by hand on Windows.
        writeAll(path, "; prepared by the administrator\r\n[settings]\r\nlang=Ukr\r\n" +
                           kx::text::toCp1251(QStringLiteral("OpenFolder=D:\\Tests\\Физика\\\r\n"
                                                             "Name=Школа №5; корпус 2\r\n")));
        // Lookup ignores case: "[settings]" and "lang" answer to "Settings" and "Lang".
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Ukr"));
        // The value's trailing backslash is kept, and its CP1251 bytes come back as Cyrillic.
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"),
                 QStringLiteral("D:\\Tests\\Физика\\"));
        // A ";" inside a value does not start a comment; the whole value is read back.
        QCOMPARE(sGetINI(path, "Settings", "Name", "?"), QStringLiteral("Школа №5; корпус 2"));
    }

    void longValuesAreCut() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        QVERIFY(writeINI(path, "Settings", "OpenFolder", QString(300, u'я')).ok());
        // Of the 300 characters written, only the first 254 are read back, and the write itself
        // still succeeds.
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"), QString(254, u'я'));
    }

    void writeKeepsTheRestOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        const QByteArray original = "; comment kept\r\n[Settings]\r\nMouse=False\r\n"
                                    "OpenFolder=C:\\old\\\r\n\r\n[Other]\r\nKey=1\r\n";
        writeAll(path, original);
        // The first write changes an existing key, and the second adds a key to the same section.
        QVERIFY(writeINI(path, "Settings", "OpenFolder", "D:\\Tests\\").ok());
        QVERIFY(writeINI(path, "Settings", "WriteSTS_Msg", "0").ok());
        const QByteArray written = readAll(path);
        // The comment line and the other section survive both writes, and their keys stay readable
        // as before.
        QVERIFY(written.contains("; comment kept"));
        QVERIFY(written.contains("[Other]"));
        QCOMPARE(sGetINI(path, "Other", "Key", "?"), QStringLiteral("1"));
        QCOMPARE(sGetINI(path, "Settings", "Mouse", "?"), QStringLiteral("False"));
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"), QStringLiteral("D:\\Tests\\"));
        QCOMPARE(sGetINI(path, "Settings", "WriteSTS_Msg", "?"), QStringLiteral("0"));
    }

    // A value the key already holds leaves the file alone, the same file
    // with its own spelling; any other store replaces it.
    void unchangedValueLeavesTheFile_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("replaced");
        // Writing the value the key already holds must leave the file untouched.
        QTest::newRow("same value") << "Settings"
                                    << "OpenFolder"
                                    << "D:\\Tests\\" << false;
        // Section and key are matched regardless of case.
        QTest::newRow("key in other case") << "SETTINGS"
                                           << "openfolder"
                                           << "D:\\Tests\\" << false;
        // "a\nb" is stored as "a b", which is already the held value, so nothing changes.
        QTest::newRow("same after line breaks") << "Settings"
                                                << "Name"
                                                << "a\nb" << false;
        // The value is compared after the file's CP1251 bytes are decoded.
        QTest::newRow("Cyrillic value") << "Settings"
                                        << "Lang"
                                        << "Укр" << false;
        QTest::newRow("other value") << "Settings"
                                     << "OpenFolder"
                                     << "D:\\Tests\\2\\" << true;
        // Values, unlike names, are compared with case, so a change of case rewrites the file.
        QTest::newRow("value in other case") << "Settings"
                                             << "OpenFolder"
                                             << "d:\\tests\\" << true;
        // Blanks in values are not reduced: two blanks differ from the single one stored.
        QTest::newRow("blank more") << "Settings"
                                    << "Name"
                                    << "a  b" << true;
        // An empty value differs from "a b" and is written.
        QTest::newRow("empty value") << "Settings"
                                     << "Name"
                                     << "" << true;
        QTest::newRow("new key") << "Settings"
                                 << "Mouse"
                                 << "D:\\Tests\\" << true;
        // Section "Other" does not exist, so the key is new there.
        QTest::newRow("other section") << "Other"
                                       << "OpenFolder"
                                       << "D:\\Tests\\" << true;
    }
    void unchangedValueLeavesTheFile() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        // Spaces around "=" that a write would not keep: a replaced file shows.
        const QByteArray original = "; kept\r\n[Settings]\r\nOpenFolder = D:\\Tests\\\r\n"
                                    "Name=a b\r\n" +
                                    kx::text::toCp1251(QStringLiteral("Lang=Укр\r\n"));
        writeAll(path, original);
        struct stat old {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &old), 0);

        QVERIFY(writeINI(path, section, key, value).ok());
        struct stat now {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &now), 0);
        // A new inode means the file was replaced, and the byte comparison below must agree with
        // it.
        QCOMPARE(now.st_ino != old.st_ino, replaced);
        QCOMPARE(readAll(path) != original, replaced);
        QString stored = value;
        // Line breaks in the written value come back as blanks.
        stored.replace(u'\n', u' ');
        QCOMPARE(sGetINI(path, section, key, "?"), stored);
    }

    // Nothing to replace, nothing refused: a file the user cannot write still
    // takes the value it holds, and refuses another.
    void unchangedValueNeedsNoWriteAccess() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        writeAll(path, "[Settings]\r\nWriteSTS_Msg=0\r\n");
        // Only read permission is left, for owner and user.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        // The same value succeeds without anything being written.
        QVERIFY(writeINI(path, "Settings", "WriteSTS_Msg", "0").ok());
        const kx::files::SaveOutcome changed = writeINI(path, "Settings", "WriteSTS_Msg", "1");
        // A different value reports ReadOnlyFile, and the stored value stays "0".
        QCOMPARE(changed.failure, kx::files::SaveFailure::ReadOnlyFile);
        QCOMPARE(sGetINI(path, "Settings", "WriteSTS_Msg", "?"), QStringLiteral("0"));
        // A missing file is made even for an empty value.
        const QString fresh = dir.filePath("fresh.ini");
        QVERIFY(writeINI(fresh, "Settings", "Key", QString()).ok());
        QVERIFY(QFile::exists(fresh));
    }

    void lineBreaksBecomeBlanks() {
        QTemporaryDir dir;
        const QString path = dir.filePath("new/Kontrolix.ini");
        QVERIFY(!writeINI(path, "Settings", "Key", "x").ok()); // no folder: reported, nothing made
        const QString file = dir.filePath("Kontrolix.ini");
        // Each \r and each \n becomes a blank, so "\r\n" leaves two blanks between a and b.
        QVERIFY(writeINI(file, "Settings", "OpenFolder", "a\r\nb\nc").ok());
        QCOMPARE(sGetINI(file, "Settings", "OpenFolder", "?"), QStringLiteral("a  b c"));
        QCOMPARE(readAll(file).count('\n'), 2); // the section line and one key line
    }

    void privateFolderIsCreatedOwnerOnly() {
        QTemporaryDir dir;
        // The folder is made and returned with a trailing slash.
        const QString folder = ensurePrivateFolder(dir.filePath("work"));
        QCOMPARE(folder, dir.filePath("work") + "/");
        const auto permissions = QFileInfo(folder).permissions();
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // All owner bits are set, and none for group or others.
        QCOMPARE(permissions & ownerOnly, ownerOnly);
        QCOMPARE(permissions & others, QFile::Permissions());
        // KONTROLIX_TEMP redirects TemporaryDirectory, which again returns the path with a
        // trailing slash. The variable is removed afterwards so it does not reach later tests.
        qputenv("KONTROLIX_TEMP", dir.filePath("env").toUtf8());
        QCOMPARE(TemporaryDirectory(), dir.filePath("env") + "/");
        qunsetenv("KONTROLIX_TEMP");
    }

    void privateFolderRefusesSomeoneElses() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("theirs");
        QVERIFY(QDir().mkpath(folder));
        // Only root can give a folder away, so for any other user the test is skipped here, and
        // the symbolic-link check below is skipped with it.
        if (::getuid() == 0) {
            // As root, hand the folder to another user to see it refused.
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        } else {
            QSKIP("changing a folder's owner needs root");
        }
        // A folder owned by another user is refused with an empty string.
        QCOMPARE(ensurePrivateFolder(folder), QString());
        QFile link(dir.filePath("link"));
        // The link is made before its target exists. The target folder is created next, so the
        // link resolves by the time it is checked.
        QVERIFY(QFile::link(dir.filePath("work2"), dir.filePath("link")));
        QVERIFY(QDir().mkpath(dir.filePath("work2")));
        QCOMPARE(ensurePrivateFolder(dir.filePath("link")), QString()); // no symbolic links
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
