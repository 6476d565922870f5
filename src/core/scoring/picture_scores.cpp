// Picture points and picture click: points against the regions of the cells.
#include "core/scoring/mistake_rule.h"
#include "core/scoring/type_scores.h"
#include "core/tasks/region.h"
#include "core/tasks/task_row.h"

namespace kx::scoring {
namespace {

constexpr int pointRegionCells = 6;

} // namespace

float scorePicturePoints(const testfile::TaskRow& row, const PicturePointsAnswer& answer,
                         text::DecimalSeparator separator) {
    // Every marker starts as a stray point and every region cell as missed.
    std::array<bool, pointMarkerCount> stray;
    stray.fill(true);
    int missed = 0;
    for (int i = 0; i < pointRegionCells; ++i) {
        // A cell that is not four whole numbers is no region rather than a
        // failure: a faulty cell must not keep the answer from being booked.
        const std::optional<tasks::Region> region = tasks::regionOf(tasks::answerCell(row, i + 1));
        if (!region)
            continue;
        bool hit = false;
        for (int j = 0; j < pointMarkerCount; ++j) {
            const auto& point = answer.markers[static_cast<std::size_t>(j)];
            if (!point || region->contains(point->x, point->y)) {
                stray[static_cast<std::size_t>(j)] = false;
                hit = hit || point.has_value();
            }
        }
        if (!hit)
            ++missed;
    }
    int mistakes = missed;
    for (bool s : stray)
        mistakes += s ? 1 : 0;
    return scoreByMistakes(tasks::maximumScore(row, separator), mistakes);
}

float scorePictureClick(const testfile::TaskRow& row, const PictureClickAnswer& answer,
                        text::DecimalSeparator separator) {
    float result = 0.0f;
    for (int n = 1; n <= tasks::answerCellCount; ++n) {
        const std::optional<tasks::Region> region = tasks::regionOf(tasks::answerCell(row, n));
        if (region && region->contains(answer.x, answer.y))
            result = tasks::weightOf(row, n, separator).value_or(0.0f);
    }
    return result;
}

} // namespace kx::scoring
