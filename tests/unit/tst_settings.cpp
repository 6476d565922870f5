// Settings files and the private working folder.
#include "core/settings/ini_file.h"
#include "core/settings/temporary_directory.h"
#include "core/text/codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace kx::settings;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Rus"));
        writeAll(path, "[Other]\nLang=Ukr\n");
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Rus"));
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", notSet), QStringLiteral("?"));
    }

    void readsWindowsFilesUnchanged() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        writeAll(path, "; prepared by the administrator\r\n[settings]\r\nlang=Ukr\r\n" +
                           kx::text::toCp1251(QStringLiteral("OpenFolder=D:\\Tests\\Физика\\\r\n"
                                                             "Name=Школа №5; корпус 2\r\n")));
        QCOMPARE(sGetINI(path, "Settings", "Lang", "Rus"), QStringLiteral("Ukr"));
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"),
                 QStringLiteral("D:\\Tests\\Физика\\"));
        QCOMPARE(sGetINI(path, "Settings", "Name", "?"), QStringLiteral("Школа №5; корпус 2"));
    }

    void longValuesAreCut() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        QVERIFY(writeINI(path, "Settings", "OpenFolder", QString(300, u'я')).ok());
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"), QString(254, u'я'));
    }

    void writeKeepsTheRestOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kontrolix.ini");
        const QByteArray original = "; comment kept\r\n[Settings]\r\nMouse=False\r\n"
                                    "OpenFolder=C:\\old\\\r\n\r\n[Other]\r\nKey=1\r\n";
        writeAll(path, original);
        QVERIFY(writeINI(path, "Settings", "OpenFolder", "D:\\Tests\\").ok());
        QVERIFY(writeINI(path, "Settings", "WriteSTS_Msg", "0").ok());
        const QByteArray written = readAll(path);
        QVERIFY(written.contains("; comment kept"));
        QVERIFY(written.contains("[Other]"));
        QCOMPARE(sGetINI(path, "Other", "Key", "?"), QStringLiteral("1"));
        QCOMPARE(sGetINI(path, "Settings", "Mouse", "?"), QStringLiteral("False"));
        QCOMPARE(sGetINI(path, "Settings", "OpenFolder", "?"), QStringLiteral("D:\\Tests\\"));
        QCOMPARE(sGetINI(path, "Settings", "WriteSTS_Msg", "?"), QStringLiteral("0"));
    }

    void lineBreaksBecomeBlanks() {
        QTemporaryDir dir;
        const QString path = dir.filePath("new/Kontrolix.ini");
        QVERIFY(!writeINI(path, "Settings", "Key", "x").ok()); // no folder: reported, nothing made
        const QString file = dir.filePath("Kontrolix.ini");
        QVERIFY(writeINI(file, "Settings", "OpenFolder", "a\r\nb\nc").ok());
        QCOMPARE(sGetINI(file, "Settings", "OpenFolder", "?"), QStringLiteral("a  b c"));
        QCOMPARE(readAll(file).count('\n'), 2); // the section line and one key line
    }

    void privateFolderIsCreatedOwnerOnly() {
        QTemporaryDir dir;
        const QString folder = ensurePrivateFolder(dir.filePath("work"));
        QCOMPARE(folder, dir.filePath("work") + "/");
        const auto permissions = QFileInfo(folder).permissions();
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(permissions & ownerOnly, ownerOnly);
        QCOMPARE(permissions & others, QFile::Permissions());
        qputenv("KONTROLIX_TEMP", dir.filePath("env").toUtf8());
        QCOMPARE(TemporaryDirectory(), dir.filePath("env") + "/");
        qunsetenv("KONTROLIX_TEMP");
    }

    void privateFolderRefusesSomeoneElses() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("theirs");
        QVERIFY(QDir().mkpath(folder));
        if (::getuid() == 0) {
            // As root, hand the folder to another user to see it refused.
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        } else {
            QSKIP("changing a folder's owner needs root");
        }
        QCOMPARE(ensurePrivateFolder(folder), QString());
        QFile link(dir.filePath("link"));
        QVERIFY(QFile::link(dir.filePath("work2"), dir.filePath("link")));
        QVERIFY(QDir().mkpath(dir.filePath("work2")));
        QCOMPARE(ensurePrivateFolder(dir.filePath("link")), QString()); // no symbolic links
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
