// lo: one copy per user; a second copy brings the first to the front or
// explains why it cannot start.
#include "core/shell/single_instance.h"
#include "fake_dialogs.h"

#include <QtTest>

using namespace kx;
using shell::FrontReply;
using shell::InstanceDecision;

namespace {

// Stands in for the real instance channel. It gives back a scripted reply and counts the calls to
// listenAsFirstCopy, so each row can check that only a first copy starts listening.
class FakeChannel final : public shell::InstanceChannel {
public:
    // The default reply NoOtherCopy makes an unconfigured fake behave as if no other copy is
    // running.
    FrontReply reply = FrontReply::NoOtherCopy;
    int listens = 0;
    FrontReply askRunningCopyToFront() override { return reply; }
    bool listenAsFirstCopy() override {
        ++listens;
        return true;
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void runningCopyComesToFrontOnlyWhenIdle();
};

// Each row pairs the running copy's reply with the expected decision, the number of listen calls
// and the number of messages. Only the first copy listens, and only a busy copy leads to exactly
// one message.
void TestSingleInstance::decision_data() {
    QTest::addColumn<FrontReply>("reply");
    QTest::addColumn<InstanceDecision>("decision");
    QTest::addColumn<int>("listens");
    QTest::addColumn<int>("messages");
    QTest::newRow("first copy") << FrontReply::NoOtherCopy << InstanceDecision::Run << 1 << 0;
    QTest::newRow("idle copy comes to front")
        << FrontReply::CameToFront << InstanceDecision::EndSilently << 0 << 0;
    QTest::newRow("busy copy") << FrontReply::Busy << InstanceDecision::EndAfterMessage << 0 << 1;
}

void TestSingleInstance::decision() {
    QFETCH(FrontReply, reply);
    QFETCH(InstanceDecision, decision);
    QFETCH(int, listens);
    QFETCH(int, messages);
    FakeChannel channel;
    channel.reply = reply;
    testing::FakeDialogs dialogs;
    // An Ok answer is queued only for the busy row, the one row that expects a message box.
    if (messages > 0)
        dialogs.expect({ports::Answer::Ok});
    QCOMPARE(shell::lo(channel, dialogs), decision);
    QCOMPARE(channel.listens, listens);
    QCOMPARE(dialogs.shown.size(), messages);
    if (messages > 0) {
        const ports::Message& shown = dialogs.shown.front();
        QCOMPARE(shown.text, QStringLiteral("Приложение уже запущено !"));
        // Latin "o" after the dash, then Cyrillic.
        QCOMPARE(shown.title, QStringLiteral("Kontrolix - o") + QStringLiteral("шибка запуска"));
        // Index 12 is the first character after "Kontrolix - " (nine letters, a blank, the dash
        // and a blank). This check pins that one letter to Latin on its own, apart from the
        // whole-string comparison above.
        QCOMPARE(shown.title.at(12), QChar(u'o'));
        QCOMPARE(shown.icon, ports::Icon::Error);
        QCOMPARE(shown.buttons, ports::Buttons::Ok);
    }
}

// A plain caption allows the running copy to come to the front. A caption showing task progress
// does not, and neither does an empty string.
void TestSingleInstance::runningCopyComesToFrontOnlyWhenIdle() {
    QVERIFY(shell::comesToFront(QStringLiteral("Контроликс")));
    QVERIFY(!shell::comesToFront(QStringLiteral("Физика: задание 3 из 20 (5 %)")));
    QVERIFY(!shell::comesToFront(QString()));
}

QTEST_APPLESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
