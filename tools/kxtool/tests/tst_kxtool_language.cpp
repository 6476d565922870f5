// kxtool in the teacher's language: the built program, run with the locale
// a teacher's desktop sets, speaks Russian, Ukrainian or English.
#include <QProcess>
#include <QtTest>

class KxtoolLanguage : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a LANG value with the start of the expected usage text and a phrase of the
    // unreadable-file message; the plain C locale is expected to give the same English as en_GB.
    void speaksTheLocalesLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("unreadable");
        QTest::newRow("ru") << "ru_RU.UTF-8"
                            << "использование:"
                            << "не удаётся прочитать файл";
        QTest::newRow("uk") << "uk_UA.UTF-8"
                            << "використання:"
                            << "не вдається прочитати файл";
        QTest::newRow("en") << "en_GB.UTF-8"
                            << "usage:"
                            << "cannot read the file";
        QTest::newRow("C") << "C"
                           << "usage:"
                           << "cannot read the file";
    }
    void speaksTheLocalesLanguage() {
        QFETCH(QString, lang);
        QFETCH(QString, usage);
        QFETCH(QString, unreadable);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG when messages are looked up,
        // so they are removed from the inherited environment and LANG alone decides the language.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        auto run = [&env](const QStringList& arguments) {
            QProcess kxtool;
            kxtool.setProcessEnvironment(env);
            kxtool.start(QStringLiteral(KONTROLIX_BINARY_DIR "/bin/kxtool"), arguments);
            // A run still going after 30 seconds gives a marker text that matches no expected
            // phrase, so the check fails instead of the test hanging.
            if (!kxtool.waitForFinished(30000))
                return QStringLiteral("<kxtool did not finish>");
            // Only standard error is read, because both the usage text and the read error are
            // expected there.
            return QString::fromUtf8(kxtool.readAllStandardError());
        };
        // With no arguments the tool is expected to answer with its usage text.
        const QString help = run({});
        QVERIFY2(help.startsWith(usage), qPrintable(help));
        const QString missing = run({QStringLiteral("show"), QStringLiteral("/nonexistent.kx")});
        QVERIFY2(missing.contains(unreadable), qPrintable(missing));
    }
};

QTEST_GUILESS_MAIN(KxtoolLanguage)
#include "tst_kxtool_language.moc"
