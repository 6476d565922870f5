#include "core/flow/task_list/task_list.h"

#include "core/tasks/task_row.h"
#include "core/text/numbers.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace kx::flow {

namespace {

using testfile::TestModel;

const QString loadTitle = QStringLiteral("Загрузка теста");
const QString cannotStart = QStringLiteral(" Тест не может быть начат.");

// Thrown once the cause has been shown; formTaskList turns it into the outcome.
struct FormingStopped {
    FormingOutcome outcome;
};

// A condition's rows are drawn straight from the rows still free once a
// quarter of its range is taken, or after this many draws in a row that hit
// rows already placed (see RowDraw).
constexpr int rejectionsBeforeDirectDraw = 3;

// Rows already in the list, by row number: a byte per row keeps membership
// tests cheap in the draw loops.
using RowSet = std::vector<std::uint8_t>;

struct Forming {
    TestModel& model;
    RunState& state;
    ports::Random& random;
    ports::Dialogs& dialogs;
    const FileExists& fileExists;
    bool slide = false;
    // Kept by the task table as numbers, by row: reading the cells' text
    // would cost several times the rest of forming a long list.
    const std::vector<float>& maxScore;           // the maximum column
    const std::vector<std::uint8_t>& illustrated; // 1 where a row names an illustration

    [[noreturn]] void stop(FormingOutcome outcome, const QString& text) {
        dialogs.message({loadTitle, text, ports::Icon::Error, ports::Buttons::Ok, {}, false});
        throw FormingStopped{outcome};
    }
    [[noreturn]] void notStarted(const QString& cause) {
        stop(FormingOutcome::NotStarted, cause + cannotStart);
    }
    double u() { return random.next(); }
};

// Round half to even for 0 <= x < 2^52, as text::roundHalfEven does, without
// a library call per draw: adding 2^52 leaves no fraction bits, so the sum is
// rounded in the default mode.
double nearestWhole(double x) {
    constexpr double shift = 0x1p52;
    return (x + shift) - shift;
}

QString num(int value) {
    return QString::number(value);
}

int wholeNumber(Forming& f, const QString& text, const QString& cause) {
    const std::optional<int> value = text::toInteger(text);
    if (!value)
        f.notStarted(cause);
    return *value;
}

int dopUsl(Forming& f, int k) {
    const QString& text = f.model.header.Dop_usl[k];
    return wholeNumber(f, text,
                       QStringLiteral("Дополнительное условие формирования списка заданий номер ") +
                           num(k) + QStringLiteral(" («") + text +
                           QStringLiteral("») не является целым числом."));
}

// --- Slide start -----------------------------------------------------------

int slideRecord(Forming& f) {
    const auto& par = f.model.Slide_par;
    int found = 0;
    for (int j = 1; j <= testfile::maxSlideRecords; ++j) {
        if (!par[1][j].isEmpty() && text::toInteger(par[1][j]) == f.state.nom_slade)
            found = j;
    }
    if (found == 0)
        f.stop(FormingOutcome::EndProgram,
               QStringLiteral("Параметры вызова со слайда номер ") + num(f.state.nom_slade) +
                   QStringLiteral(" презентации PowerPoint не найдены"));
    return found;
}

void applySlideRecord(Forming& f) {
    const int j = slideRecord(f);
    const auto& par = f.model.Slide_par;
    const QString cause = QStringLiteral("Параметры вызова со слайда номер ") +
                          num(f.state.nom_slade) +
                          QStringLiteral(" презентации PowerPoint заданы неверно.");
    const int count = wholeNumber(f, par[2][j], cause);
    const int first = wholeNumber(f, par[3][j], cause);
    const int last = wholeNumber(f, par[4][j], cause);
    const int handBack = wholeNumber(f, par[5][j], cause);
    const std::optional<float> threshold = text::toSingle(par[0][0], f.state.separator);
    if (!threshold)
        f.notStarted(cause);
    auto& header = f.model.header;
    header.col_vop = f.state.col_vop_ = count;
    header.n_1_vop = first;
    header.n_l_vop = last;
    f.state.nom_slade_no = handBack;
    header.test_name = par[6][j];
    header.Porog[3] = header.Porog[4] = header.Porog[5] = *threshold;
}

// --- Checks shared by both modes -------------------------------------------

void checkRange(Forming& f, int first, int last) {
    if (first < 1 || last < first || last > f.model.taskCount())
        f.notStarted(QStringLiteral("Диапазон заданий с ") + num(first) + QStringLiteral(" по ") +
                     num(last) +
                     QStringLiteral(" пуст или выходит за пределы теста (заданий в тесте: ") +
                     num(f.model.taskCount()) + QStringLiteral(")."));
}

void checkIllustration(Forming& f, int row) {
    const QString& name = f.model.Tab_vop.cell(row, tasks::illustrationColumn);
    const QString path = f.state.FilenamePath + name;
    if (!f.fileExists(path))
        f.stop(FormingOutcome::EndProgram,
               QStringLiteral("Файл иллюстрации ") + path + QStringLiteral(" не найден"));
}

void checkIllustrations(Forming& f, int first, int last) {
    const auto begin = f.illustrated.begin();
    for (auto it = std::find(begin + first, begin + last + 1, 1); it != begin + last + 1;
         it = std::find(it + 1, begin + last + 1, 1))
        checkIllustration(f, static_cast<int>(it - begin));
}

void checkCountPositive(Forming& f, int count) {
    if (count <= 0)
        f.notStarted(QStringLiteral("Число заданий теста должно быть больше нуля (задано ") +
                     num(count) + QStringLiteral(")."));
}

// --- Carried-over tasks ------------------------------------------------------

bool wantsCarriedOver(const Forming& f) {
    return f.state.col_npav > 0 && f.model.header.ReTest;
}

int carriedOverCount(const Forming& f) {
    return std::min(f.state.col_npav, maxCarriedOver);
}

// Vop_retest(k): the last task row whose text equals carried-over text k.
void findCarriedOverRows(Forming& f) {
    const int rows = std::min(f.model.header.vop_vsego, f.model.taskCount());
    QHash<QString, int> lastRowOfText;
    lastRowOfText.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        lastRowOfText.insert(f.model.Tab_vop.cell(r, tasks::questionColumn), r);
    for (int k = 1; k <= carriedOverCount(f); ++k)
        f.state.Vop_retest[k] = lastRowOfText.value(f.state.Protok_tab[4][k], 0);
}

// Appends the carried-over rows not yet listed; each one lengthens the time
// in proportion to the longer list.
void addCarriedOver(Forming& f, bool addScores) {
    auto& header = f.model.header;
    auto& state = f.state;
    RowSet listed(f.model.taskCount() + 1);
    for (int i = 1; i <= header.col_vop; ++i)
        listed[state.Nom_vop[i]] = 1;
    const int rows = std::min(header.vop_vsego, f.model.taskCount());
    for (int k = 1; k <= carriedOverCount(f); ++k) {
        const int row = state.Vop_retest[k];
        if (row <= 0 || row > rows || listed[row] || header.col_vop >= maxPositions)
            continue;
        listed[row] = 1;
        header.col_vop += 1;
        state.Nom_vop[header.col_vop] = row;
        // A list that was empty has no time per task to scale by.
        if (header.col_vop > 1)
            header.time = std::floor(header.time * static_cast<float>(header.col_vop) /
                                     static_cast<float>(header.col_vop - 1));
        if (addScores)
            state.Sum_bal += f.maxScore[row];
    }
}

float listTotal(Forming& f, int count) {
    float total = 0;
    for (int i = 1; i <= count; ++i)
        total += f.maxScore[f.state.Nom_vop[i]];
    return total;
}

// --- One range -------------------------------------------------------------

void chooseRange(Forming& f) {
    auto& header = f.model.header;
    const int first = dopUsl(f, 1);
    if (first != -1 && !f.slide) {
        header.n_1_vop = first;
        header.n_l_vop = dopUsl(f, 2);
    }
    checkRange(f, header.n_1_vop, header.n_l_vop);
}

void checkRangeCount(Forming& f, int count, int first, int last) {
    checkCountPositive(f, count);
    const int size = last - first + 1;
    if (count > size)
        f.notStarted(QStringLiteral("В тесте задано заданий больше (") + num(count) +
                     QStringLiteral("), чем есть в диапазоне с ") + num(first) +
                     QStringLiteral(" по ") + num(last) + QStringLiteral(" (") + num(size) +
                     QStringLiteral(")."));
}

// The whole range is shuffled: positions after the list's end are the
// candidates for refinement tasks.
void shuffleRange(Forming& f, int first, int size) {
    auto& order = f.state.Nom_vop;
    for (int i = 1; i <= size; ++i)
        order[i] = first + i - 1;
    for (int i = 1; i <= size; ++i) {
        int r = 0;
        do {
            r = static_cast<int>(nearestWhole(size * f.u())) + 1;
        } while (r > size);
        std::swap(order[i], order[r]);
    }
}

// The list is the shortest beginning of the shuffled range that reaches 99 %
// of the expected total, or exactly col_vop tasks in fixed-count mode.
void cutList(Forming& f, int size) {
    auto& header = f.model.header;
    auto& state = f.state;
    int i = 0;
    state.Sum_max = 0;
    if (header.N_max > 0 || f.slide) {
        i = header.col_vop;
        state.Sum_max = listTotal(f, i);
    } else {
        // 0.99 is a double, so the share is compared in double.
        const double goal = 0.99 * static_cast<double>(state.Sum_bal);
        while (i < size && static_cast<double>(state.Sum_max) < goal) {
            ++i;
            state.Sum_max += f.maxScore[state.Nom_vop[i]];
        }
    }
    state.Sum_bal = state.Sum_max;
    header.col_vop = i;
}

void formOneRange(Forming& f) {
    auto& header = f.model.header;
    chooseRange(f);
    const int first = header.n_1_vop;
    const int last = header.n_l_vop;
    checkIllustrations(f, first, last);
    checkRangeCount(f, header.col_vop, first, last);
    float total = 0;
    for (int r = first; r <= last; ++r)
        total += f.maxScore[r];
    const int size = last - first + 1;
    f.state.Sum_bal = total * static_cast<float>(header.col_vop) / static_cast<float>(size);
    shuffleRange(f, first, size);
    cutList(f, size);
    if (wantsCarriedOver(f)) {
        findCarriedOverRows(f);
        addCarriedOver(f, true);
    }
}

// --- Group-wise --------------------------------------------------------------

// Drawing without repetition from first..last: r = first + round(d × u) with
// d = last − first, so the two endpoints come half as often as the rows
// between. A draw that hits a row already placed is repeated. Once the range
// fills up (a quarter taken, or a few misses in a row) the remaining rows are
// drawn directly from the free ones with the same weights (endpoints ½, others
// 1). When to switch depends only on how many rows are taken and on misses,
// which say nothing about which free row comes next, so the result has the
// same distribution, and a full 10000-row condition stays linear.
class RowDraw {
public:
    RowDraw(Forming& f, int first, int last, RowSet& placed, int freeRows)
        : f(f), first(first), last(last), placed(placed), freeRows(freeRows) {}

    int next() {
        if (!direct && 4 * freeRows <= 3 * (last - first + 1))
            collectFreeRows();
        if (!direct) {
            for (int miss = 0; miss < rejectionsBeforeDirectDraw; ++miss) {
                const int r =
                    first +
                    std::min(last - first, static_cast<int>(nearestWhole((last - first) * f.u())));
                if (!placed[r])
                    return take(r);
            }
            collectFreeRows();
        }
        return drawFree();
    }

private:
    int take(int r) {
        placed[r] = 1;
        --freeRows;
        return r;
    }

    // The free rows in ascending order, the endpoints apart.
    void collectFreeRows() {
        direct = true;
        const int innerFirst = last > first ? first + 1 : first;
        const int innerLast = last > first ? last - 1 : last;
        for (int end : {first, last})
            if (last > first && !placed[end])
                ends.push_back(end);
        inner.resize(static_cast<std::size_t>(std::max(innerLast - innerFirst + 1, 0)));
        std::size_t count = 0;
        for (int r = innerFirst; r <= innerLast; ++r) {
            inner[count] = r;
            count += placed[r] == 0;
        }
        inner.resize(count);
    }

    static int removeAt(std::vector<int>& rows, std::size_t index) {
        const int r = rows[index];
        rows[index] = rows.back();
        rows.pop_back();
        return r;
    }

    int drawFree() {
        const double endWeight = 0.5 * static_cast<double>(ends.size());
        const double x = f.u() * (endWeight + static_cast<double>(inner.size()));
        if (x < endWeight || inner.empty()) {
            const auto index = std::min(static_cast<std::size_t>(x / 0.5), ends.size() - 1);
            return take(removeAt(ends, index));
        }
        const auto index = std::min(static_cast<std::size_t>(x - endWeight), inner.size() - 1);
        return take(removeAt(inner, index));
    }

    Forming& f;
    int first, last;
    RowSet& placed;
    int freeRows;
    bool direct = false;
    std::vector<int> ends, inner;
};

// The conditions with a positive count, in their order.
std::vector<int> usedConditions(const TestModel& model) {
    std::vector<int> rows;
    for (int r = 1; r <= testfile::maxConditionRows; ++r) {
        if (model.Usl_vop[2][r] > 0)
            rows.push_back(r);
    }
    return rows;
}

// Returns the number of rows of the range not yet placed.
int checkFreeRows(Forming& f, int condition, int wanted, int first, int last,
                  const RowSet& placed) {
    const int free = static_cast<int>(
        std::count(placed.begin() + first, placed.begin() + last + 1, std::uint8_t{0}));
    if (wanted > free)
        f.notStarted(
            QStringLiteral("Условие формирования списка заданий номер ") + num(condition) +
            QStringLiteral(" требует ") + num(wanted) + QStringLiteral(" заданий из диапазона с ") +
            num(first) + QStringLiteral(" по ") + num(last) +
            QStringLiteral(", а свободных заданий в нём: ") + num(free) + QStringLiteral("."));
    return free;
}

void drawCondition(Forming& f, int condition, int& p, RowSet& placed) {
    auto& header = f.model.header;
    if (f.slide) {
        header.col_vop = f.state.col_vop_;
        checkCountPositive(f, header.col_vop);
    } else {
        header.n_1_vop = f.model.Usl_vop[0][condition];
        header.n_l_vop = f.model.Usl_vop[1][condition];
        header.col_vop += f.model.Usl_vop[2][condition];
    }
    const int first = header.n_1_vop;
    const int last = header.n_l_vop;
    checkRange(f, first, last);
    checkIllustrations(f, first, last);
    // A slide start draws its count once; later conditions add nothing.
    if (p > header.col_vop)
        return;
    const int free = checkFreeRows(f, condition, header.col_vop - p + 1, first, last, placed);
    RowDraw draw(f, first, last, placed, free);
    const int end = header.col_vop;
    int* order = f.state.Nom_vop.data();
    for (; p <= end; ++p)
        order[p] = draw.next();
}

void formGroupWise(Forming& f) {
    auto& header = f.model.header;
    const std::vector<int> conditions = usedConditions(f.model);
    if (conditions.empty())
        f.notStarted(QStringLiteral(
            "В дополнительных условиях формирования списка заданий не задано ни одного задания."));
    if (wantsCarriedOver(f))
        findCarriedOverRows(f);
    header.col_vop = 0;
    int p = 1;
    RowSet placed(f.model.taskCount() + 1);
    for (int condition : conditions)
        drawCondition(f, condition, p, placed);
    if (wantsCarriedOver(f))
        addCarriedOver(f, false);
    f.state.Sum_max = listTotal(f, header.col_vop);
    f.state.Sum_bal = f.state.Sum_max;
}

// Marks are shares of Sum_bal: a list without points cannot be marked.
void checkListHasPoints(Forming& f) {
    if (f.model.header.col_vop <= 0 || !(f.state.Sum_bal > 0))
        f.notStarted(QStringLiteral("Задания, отобранные для теста, не имеют баллов."));
}

} // namespace

FormingOutcome formTaskList(TestModel& model, RunState& state, ports::Random& random,
                            ports::Dialogs& dialogs, const FileExists& fileExists) {
    Forming f{model,
              state,
              random,
              dialogs,
              fileExists,
              state.nom_slade != 0,
              model.Tab_vop.maximumScores(),
              model.Tab_vop.illustratedRows()};
    try {
        state.col_vop_ = 0;
        if (f.slide)
            applySlideRecord(f);
        // Both conditions are read, so a damaged one is reported whatever the other holds.
        const int first = dopUsl(f, 1);
        const int fourth = dopUsl(f, 4);
        if (first != -1 && fourth != -1)
            formGroupWise(f);
        else
            formOneRange(f);
        checkListHasPoints(f);
    } catch (const FormingStopped& stopped) {
        return stopped.outcome;
    }
    return FormingOutcome::Formed;
}

} // namespace kx::flow
