// The rules of the class summary's figures at their edges: the size of the
// upper and lower groups, the thresholds of the flags, what cannot be computed.
// The figures of whole classes are checked in tst_kxtool_summary.
#include "summary_figures.h"

#include <QtTest>

using namespace kx::kxtool::summary;

Q_DECLARE_METATYPE(std::vector<TaskFlag>)

namespace {

// Persons with the totals 1 .. n: one task, scored 1 for the top `right`.
int upperSize(const std::vector<double>& totals) {
    const auto groups = extremeGroups(totals);
    return groups ? int(std::count(groups->upper.begin(), groups->upper.end(), true)) : 0;
}

std::vector<double> oneToN(int n) {
    std::vector<double> totals;
    for (int i = 1; i <= n; ++i)
        totals.push_back(i);
    return totals;
}

} // namespace

class SummaryFigures : public QObject {
    Q_OBJECT
private slots:
    void groupsAreTwentySevenPercent_data() {
        QTest::addColumn<std::vector<double>>("totals");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::newRow("one person: no groups") << std::vector<double>{3} << 0 << 0;
        QTest::newRow("two") << oneToN(2) << 1 << 1;
        QTest::newRow("five: 1.35 rounds to 1") << oneToN(5) << 1 << 1;
        QTest::newRow("thirteen: 3.51 rounds to 4") << oneToN(13) << 4 << 4;
        QTest::newRow("thirty: 8.1 rounds to 8") << oneToN(30) << 8 << 8;
        QTest::newRow("a tie at the edge joins") << std::vector<double>{5, 5, 4, 3, 1} << 2 << 1;
        QTest::newRow("all equal: everybody in both") << std::vector<double>{2, 2, 2} << 3 << 3;
    }
    void groupsAreTwentySevenPercent() {
        QFETCH(std::vector<double>, totals);
        QFETCH(int, upper);
        QFETCH(int, lower);
        QCOMPARE(upperSize(totals), upper);
        const auto groups = extremeGroups(totals);
        const int lowerSize =
            groups ? int(std::count(groups->lower.begin(), groups->lower.end(), true)) : 0;
        QCOMPARE(lowerSize, lower);
    }

    // Task 0 is the task judged; task 1 orders the persons so that the upper
    // group's and the lower group's closeness on task 0 are as given.
    void flagsAtTheirThresholds_data() {
        QTest::addColumn<std::vector<double>>("closeness");
        QTest::addColumn<std::vector<TaskFlag>>("flags");
        using F = TaskFlag;
        // Five persons, totals rising with task 1: groups of one at each end.
        QTest::newRow("facility 0.9 is not too easy")
            << std::vector<double>{0.5, 1, 1, 1, 1} << std::vector<F>{};
        QTest::newRow("above 0.9 is too easy")
            << std::vector<double>{0.55, 1, 1, 1, 1} << std::vector<F>{F::TooEasy};
        QTest::newRow("0.2 is not too hard")
            << std::vector<double>{0, 0, 0, 0, 1} << std::vector<F>{};
        QTest::newRow("below 0.2 is too hard")
            << std::vector<double>{0, 0, 0, 0, 0.95} << std::vector<F>{F::TooHard};
        QTest::newRow("discrimination 0.2 discriminates")
            << std::vector<double>{0.4, 0.5, 0.5, 0.5, 0.6} << std::vector<F>{};
        QTest::newRow("0.1 does not")
            << std::vector<double>{0.4, 0.5, 0.5, 0.5, 0.5} << std::vector<F>{F::NotDiscriminating};
        QTest::newRow("no difference does not, and is not the wrong way")
            << std::vector<double>{0.5, 0.5, 0.5, 0.5, 0.5} << std::vector<F>{F::NotDiscriminating};
        QTest::newRow("negative is the wrong way")
            << std::vector<double>{0.6, 0.5, 0.5, 0.5, 0.5} << std::vector<F>{F::Reversed};
    }
    void flagsAtTheirThresholds() {
        QFETCH(std::vector<double>, closeness);
        QFETCH(std::vector<TaskFlag>, flags);
        ScoreTable scores;
        for (std::size_t p = 0; p < closeness.size(); ++p)
            scores.push_back({closeness[p], double(p) * 10});
        QCOMPARE(taskFigures(scores, 0).flags, flags);
    }

    void missingFigures() {
        // Nobody varies: no correlation, no reliability.
        const ScoreTable flat{{1.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}};
        QVERIFY(!taskFigures(flat, 0).pointBiserial);
        QVERIFY(!testFigures(flat).alpha);
        QVERIFY(testFigures(flat).binary);
        // A task given to nobody of the lower group: no discrimination.
        const ScoreTable gap{{std::nullopt, 0.0}, {1.0, 1.0}, {0.0, 2.0}};
        QVERIFY(!taskFigures(gap, 0).discrimination);
        QCOMPARE(taskFigures(gap, 0).given, 2);
        // Persons not given every task are left out of the reliability.
        const ScoreTable partial{{1.0, 0.0}, {0.0, 1.0}, {1.0, std::nullopt}, {1.0, 1.0}};
        QCOMPARE(testFigures(partial).complete, 3);
        QVERIFY(!testFigures(ScoreTable{{1.0, 0.5}}).alpha);
    }

    void medianAndMean() {
        QCOMPARE(*median({3, 1, 2}), 2.0);
        QCOMPARE(*median({4, 1, 3, 2}), 2.5);
        QVERIFY(!median({}));
        QVERIFY(!mean({}));
    }
};

QTEST_GUILESS_MAIN(SummaryFigures)
#include "tst_kxtool_summary_figures.moc"
