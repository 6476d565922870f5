// The repeat pass over the tasks answered imperfectly: its start values and
// its closing message.
#include "core/flow/grading/repeat_pass.h"
#include "session_fixture.h"

#include <QtTest>

using namespace kx;
using kx::testing::SessionFixture;

class TestRepeatPass : public QObject {
    Q_OBJECT

private slots:
    void startListsDifficultTasks();
    void endMessage_data();
    void endMessage();
};

void TestRepeatPass::startListsDifficultTasks() {
    SessionFixture f;
    auto& h = f.session.model.header;
    auto& state = f.session.state;
    auto& v = f.session.view;
    // A test of 20 with 600 s; tasks of rows 7 and 3 were answered imperfectly.
    h.col_vop = 20;
    h.time = 600;
    h.N_max = 25;
    for (int i = 1; i <= 20; ++i) {
        // Nom_vop is filled with 40 − i, values that differ from the imperfect rows 7 and 3. This
        // makes it visible that the start copies Nom_npav over the first rows.
        state.Nom_vop[static_cast<std::size_t>(i)] = 40 - i;
        state.Otv_flag[static_cast<std::size_t>(i)] = true;
    }
    state.col_npav = 2;
    state.Nom_npav[1] = 7;
    state.Nom_npav[2] = 3;
    state.Sum_ok = 15;
    state.Sum_no = 5;
    state.Sum_bal = 20;
    state.povtor = 1;
    state.Dan_otv = true;
    state.end_test = 3;
    v.Command1.enabled = false;
    v.Command2.visible = true;
    v.Frame1.visible = false;

    // Every value set above is one the start is expected to change or keep, apart from Sum_bal.
    // The task count becomes col_npav (2), and the imperfect rows keep their order, 7 then 3.
    flow::startRepeatPass(f.session);

    QCOMPARE(h.col_vop, 2);
    QCOMPARE(h.time, 300.0f);
    QCOMPARE(h.N_max, 0);
    QCOMPARE(state.Nom_vop[1], 7);
    QCOMPARE(state.Nom_vop[2], 3);
    QVERIFY(!state.Otv_flag[1]);
    QVERIFY(!state.Otv_flag[2]);
    QCOMPARE(state.col_npav, 0);
    // povtor advances from 1 to 2, and the imperfect-task list is emptied for the new pass to
    // fill.
    QCOMPARE(state.povtor, 2);
    QCOMPARE(state.Sum_ok, 0.0f);
    QCOMPARE(state.Sum_no, 0.0f);
    QCOMPARE(state.Sum_bal, 20.0f); // shares stay shares of the whole test
    // The data is marked open, and the position and end flag go back to zero, so the pass starts
    // at its first task.
    QVERIFY(state.data_open);
    QCOMPARE(state.nt, 0);
    QVERIFY(!state.Dan_otv);
    QCOMPARE(state.end_test, 0);
    // The controls return to their in-test state: Command1 enabled, Command2 hidden, Frame1 shown.
    QVERIFY(v.Command1.enabled);
    QVERIFY(!v.Command2.visible);
    QVERIFY(v.Frame1.visible);
}

void TestRepeatPass::endMessage_data() {
    QTest::addColumn<QString>("sLang");
    QTest::addColumn<QString>("text");
    // The percentage follows from Sum_ok 2.5 out of Sum_bal 20, which is 12.5, written with the
    // comma chosen as separator below. Note that the topic line stays "Тема" in the Ukrainian
    // text.
    QTest::newRow("Rus") << "Rus"
                         << "Тестирование закончено. \r\nТема: Физика\r\n"
                            "Правильных ответов 12,5%\r\n";
    QTest::newRow("Ukr") << "Ukr"
                         << "Тестування закінчено. \r\nТема: Физика\r\n"
                            "Правильних відповідей 12,5%\r\n";
}

void TestRepeatPass::endMessage() {
    QFETCH(QString, sLang);
    QFETCH(QString, text);
    SessionFixture f;
    f.dialogs.allowMessages(); // the message is what is checked
    f.session.model.header.test_name = QStringLiteral("Физика");
    f.session.state.language = kx::text::languageOfSetting(sLang);
    f.session.state.separator = {u',', u'.'};
    f.session.state.Sum_ok = 2.5f;
    f.session.state.Sum_bal = 20;
    f.session.view.Command1.enabled = false;
    flow::showRepeatPassEnd(f.session);
    QCOMPARE(f.dialogs.shown.size(), 1);
    // The title is the same Russian word for both language settings.
    QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("Повтор"));
    QCOMPARE(f.dialogs.shown[0].icon, ports::Icon::Information);
    QCOMPARE(f.dialogs.shown[0].buttons, ports::Buttons::Ok);
    QCOMPARE(f.dialogs.shown[0].text, text);
    // Showing the closing message re-enables Command1, which the test had disabled before the
    // call.
    QVERIFY(f.session.view.Command1.enabled);
}

QTEST_GUILESS_MAIN(TestRepeatPass)
#include "tst_repeat_pass.moc"
