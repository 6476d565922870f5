/*
 * Builds the right answer for each task type from a task row's cells and weights alone, with one
 * helper per type. Most helpers call highestWeightCell with a test that skips cells lacking usable
 * text, an order code or a region. A result of 0 means no cell passed, and it becomes an empty
 * answer, or a click at (-1, -1).
 */
#include "core/scoring/right_answer.h"

#include "core/tasks/option_count.h"
#include "core/tasks/ordering_cell.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"

namespace kx::scoring {
namespace {

using tasks::TaskRow;

constexpr int pointRegionCells = 6;

// A weight that cannot be read counts as 0, so that option is neither ticked nor preferred.
float weight(const TaskRow& row, int n, text::DecimalSeparator separator) {
    return tasks::weightOf(row, n, separator).value_or(0.0f);
}

// The list holds one entry per option shown, up to col_Q(row); a negative weight is left unticked.
MultipleChoiceAnswer rightOptions(const TaskRow& row, text::DecimalSeparator separator) {
    MultipleChoiceAnswer answer;
    for (int n = 1; n <= tasks::col_Q(row); ++n)
        answer.ticked.append(weight(row, n, separator) > 0.0f);
    return answer;
}

FreeTextAnswer rightText(const TaskRow& row, text::DecimalSeparator separator) {
    const int n = tasks::highestWeightCell(row, tasks::answerCellCount, separator, [&row](int c) {
        return !tasks::answerCell(row, c).isEmpty();
    });
    return {n == 0 ? QString() : tasks::answerCell(row, n), false};
}

OrderingAnswer rightOrder(const TaskRow& row, text::DecimalSeparator separator) {
    const int n = tasks::highestWeightCell(row, tasks::lastOrderingCell, separator, [&row](int c) {
        const auto code = tasks::orderCodeOf(row, c);
        return code && !code->isEmpty();
    });
    // n is non-zero only when the test accepted cell n, so orderCodeOf(row, n) has a value there.
    return {n == 0 ? QString() : *tasks::orderCodeOf(row, n)};
}

PicturePoint centreOf(const tasks::Region& region) {
    return {static_cast<float>(region.x1 + region.x2) / 2,
            static_cast<float>(region.y1 + region.y2) / 2};
}

// Regions fill the markers in the order they are found, so regions in cells 2 and 5 fill markers 0
// and 1. There are six cells and six slots, so at() stays in range, and unused slots stay hidden.
PicturePointsAnswer rightPoints(const TaskRow& row) {
    PicturePointsAnswer answer;
    std::size_t j = 0;
    for (int n = 1; n <= pointRegionCells; ++n)
        if (const auto region = tasks::regionOf(tasks::answerCell(row, n)))
            answer.markers.at(j++) = centreOf(*region);
    return answer;
}

PictureClickAnswer rightClick(const TaskRow& row, text::DecimalSeparator separator) {
    const int n = tasks::highestWeightCell(row, tasks::answerCellCount, separator, [&row](int c) {
        return tasks::regionOf(tasks::answerCell(row, c)).has_value();
    });
    // No cell holds a region, so the click is (-1, -1).
    if (n == 0)
        return {-1, -1};
    const tasks::Region region = *tasks::regionOf(tasks::answerCell(row, n));
    // Integer halves: a region from x 10 to 15 gives a centre x of 12.
    return {(region.x1 + region.x2) / 2, (region.y1 + region.y2) / 2};
}

} // namespace

Answer rightAnswer(const TaskRow& row, tasks::TaskType type, text::DecimalSeparator separator) {
    using tasks::TaskType;
    switch (type) {
    case TaskType::SingleChoice:
        return SingleChoiceAnswer{
            tasks::highestWeightCell(row, tasks::col_Q(row), separator, [](int) { return true; })};
    case TaskType::MultipleChoice:
        return rightOptions(row, separator);
    case TaskType::FreeText:
        return rightText(row, separator);
    case TaskType::Ordering:
        return rightOrder(row, separator);
    case TaskType::PicturePoints:
        return rightPoints(row);
    case TaskType::PictureClick:
        return rightClick(row, separator);
    case TaskType::Matching:
        // Matching leaves the switch; its right pairs are column 4, the same cell scoreMatching
        // compares against.
        break;
    }
    return MatchingAnswer{row[4]};
}

} // namespace kx::scoring
