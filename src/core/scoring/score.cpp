/*
 * Checks for a zero maximum first, returning 0 for such a row, then hands the answer to its
 * per-type rule through std::visit. It also judges whether a score counts as fully right. Matching
 * alone is scored against the maximum read here and the row's column 4.
 */
#include "core/scoring/score.h"

#include "core/scoring/matching_score.h"
#include "core/scoring/type_scores.h"
#include "core/tasks/task_row.h"

#include <cmath>

namespace kx::scoring {

bool answeredFullyRight(float Sum_otv, float Max_otv) {
    if (Max_otv == 0.0f)
        return true;
    // The test is relative. With maximum 2, a score of 1.985 misses by 0.0075 of it and counts as
    // fully right; 1.97 misses by 0.015 and does not.
    return !(std::fabs(Sum_otv - Max_otv) / Max_otv > 0.01f);
}

float score(const testfile::TaskRow& row, const Answer& answer, text::DecimalSeparator separator) {
    const float maximum = tasks::maximumScore(row, separator);
    if (maximum == 0.0f)
        return 0.0f;
    // ByType carries the row, separator and maximum so each overload can forward to its rule. The
    // matching rule takes the maximum instead of the row.
    struct ByType {
        const testfile::TaskRow& row;
        text::DecimalSeparator separator;
        float maximum;
        float operator()(const SingleChoiceAnswer& a) const {
            return scoreSingleChoice(row, a, separator);
        }
        float operator()(const MultipleChoiceAnswer& a) const {
            return scoreMultipleChoice(row, a, separator);
        }
        float operator()(const FreeTextAnswer& a) const { return scoreFreeText(row, a, separator); }
        float operator()(const OrderingAnswer& a) const { return scoreOrdering(row, a, separator); }
        float operator()(const PicturePointsAnswer& a) const {
            return scorePicturePoints(row, a, separator);
        }
        float operator()(const PictureClickAnswer& a) const {
            return scorePictureClick(row, a, separator);
        }
        float operator()(const MatchingAnswer& a) const {
            return scoreMatching(a.pairs, row[4], maximum);
        }
    };
    return std::visit(ByType{row, separator, maximum}, answer);
}

} // namespace kx::scoring
