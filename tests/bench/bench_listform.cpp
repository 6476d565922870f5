// Forming a 10000-task list, from one range and group-wise from one condition
// over all rows, each measured in turns with a plain Fisher-Yates shuffle of
// 10000 numbers drawing from the same seeded engine. Prints
// "bench listform ratio=R goal=2 ok|FAIL" where R is the slower forming's
// time over the shuffle's.
#include "bench_ratio.h"
#include "core/flow/record/run_state.h"
#include "core/flow/task_list/task_list.h"
#include "core/ports/system_random.h"
#include "core/testfile/test_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// The same count sizes the model and the shuffle, so forming a 10000-task list is set against
// shuffling 10000 numbers.
constexpr int rows = 10000;
// The slower of the two formings may take at most twice the shuffle's CPU time.
constexpr double goal = 2.0;

// Every dialog returns at once, with Ok or with nothing entered, so a forming that raises one
// never waits on a person.
class SilentDialogs final : public kx::ports::Dialogs {
public:
    kx::ports::Answer message(const kx::ports::Message&) override { return kx::ports::Answer::Ok; }
    std::optional<QString> input(const kx::ports::InputRequest&) override { return {}; }
    std::optional<QString> openFile(const kx::ports::OpenFileRequest&) override { return {}; }
};

// Column 29 holds "2" on odd rows and "1" on even ones, so rows 1, 3, 5 differ from rows 2, 4, 6
// in that column.
kx::testfile::TestModel makeModel(bool groupWise) {
    kx::testfile::TestModel model;
    for (int r = 1; r <= rows; ++r) {
        kx::testfile::TaskRow row;
        row[0] = QStringLiteral("а");
        row[1] = QStringLiteral("Задание %1").arg(r);
        row[29] = (r % 2 == 1) ? QStringLiteral("2") : QStringLiteral("1");
        model.Tab_vop.appendRow(row);
    }
    auto& header = model.header;
    header.n_1_vop = 1;
    header.n_l_vop = header.nom_last_vop = header.vop_vsego = rows;
    header.col_vop = rows;
    header.N_max = rows; // fixed count: all 10000 are listed
    header.time = 600;
    // In the one-range model, Dop_usl 1 to 12 are all "-1". The group-wise model sets them to "0",
    // then sets entries 1 to 3 to 1, 10000 and 10000, the same values as Usl_vop rows 0 to 2 of
    // column 1.
    for (int k = 1; k <= 12; ++k)
        header.Dop_usl[k] = groupWise ? QStringLiteral("0") : QStringLiteral("-1");
    if (groupWise) {
        header.Dop_usl[1] = QStringLiteral("1");
        header.Dop_usl[2] = QString::number(rows);
        header.Dop_usl[3] = QString::number(rows);
        model.Usl_vop[0][1] = 1;
        model.Usl_vop[1][1] = rows;
        model.Usl_vop[2][1] = rows;
    }
    return model;
}

// Forms the list again and again from the same model, as a new test run does.
class Forming {
public:
    // header keeps the header as first built, so operator() can restore it before every forming.
    explicit Forming(bool groupWise) : model(makeModel(groupWise)), header(model.header) {}

    bool operator()() {
        // Restored each time, so every forming starts from the same settings whatever the last one
        // left in model.header.
        model.header = header;
        const auto outcome = kx::flow::formTaskList(model, *state, random, dialogs, exists);
        benchmark::DoNotOptimize(state->Nom_vop.data());
        // The run fails unless forming reports Formed and col_vop ends at all 10000 rows.
        return outcome == kx::flow::FormingOutcome::Formed && model.header.col_vop == rows;
    }

private:
    kx::testfile::TestModel model;
    kx::testfile::TestHeader header;
    std::unique_ptr<kx::flow::RunState> state = std::make_unique<kx::flow::RunState>();
    // Both sides start their engines at seed 2024, so every run of the benchmark draws the same
    // sequences.
    kx::ports::SeededRandom random{2024};
    SilentDialogs dialogs;
    // Every file is reported as present, so the result does not depend on the disk.
    kx::flow::FileExists exists = [](const QString&) { return true; };
};

class PlainShuffle {
public:
    void operator()() {
        // The numbers are refilled with 1 to 10000 on each call, so every shuffle starts from the
        // same order and not from the last result.
        std::iota(numbers.begin(), numbers.end(), 1);
        // i runs from 9999 down to 1, and each position swaps with one drawn by below(i + 1), 9999
        // swaps in all.
        for (int i = rows - 1; i > 0; --i)
            std::swap(numbers[i], numbers[random.below(i + 1)]);
        benchmark::DoNotOptimize(numbers.data());
    }

private:
    std::vector<int> numbers = std::vector<int>(rows);
    kx::ports::SeededRandom random{2024};
};

void formAgainstShuffle(benchmark::State& bench, bool groupWise) {
    Forming forming(groupWise);
    PlainShuffle shuffle;
    // The shuffle is also the warm-up, so an untimed shuffle runs before each timed one.
    kx::bench::measureInTurns(bench, forming, shuffle, shuffle);
}

void BM_FormOneRange(benchmark::State& bench) {
    formAgainstShuffle(bench, false);
}
void BM_FormGroupWise(benchmark::State& bench) {
    formAgainstShuffle(bench, true);
}

BENCHMARK(BM_FormOneRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormGroupWise)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double oneRange = reporter.ratio("BM_FormOneRange");
    const double groupWise = reporter.ratio("BM_FormGroupWise");
    // A negative ratio means a benchmark did not run, and -1 passes that on so reportRatio prints
    // FAIL. Otherwise the worse one is judged: 1.4 and 1.8 give 1.8, within the goal of 2.
    const double slower = oneRange < 0 || groupWise < 0 ? -1.0 : std::max(oneRange, groupWise);
    return kx::bench::reportRatio("listform", slower, 1.0, goal);
}
