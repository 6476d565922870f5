/*
 * Builds the main window's caption for a task from CaptionFacts and writes its numbers with the
 * given decimal separator. The first pass shows the task's share of the test's points as a
 * percentage, and a repeat pass shows the same share as the maximum score.
 */
#include "core/flow/presentation/presentation_caption.h"

namespace kx::flow {

QString taskCaption(const CaptionFacts& facts, text::DecimalSeparator separator) {
    // A test without points (all weights 0) shows a share of 0, not a division by zero.
    const float share = facts.Sum_bal == 0.0f ? 0.0f : facts.Max_otv * 100.0f / facts.Sum_bal;
    // povtor 0 is the first pass. The share is rounded half to even to one decimal, e.g. Max_otv 1
    // of Sum_bal 6 gives 16.666…, shown as 16.7.
    if (facts.povtor == 0) {
        const auto rounded = static_cast<float>(text::roundHalfEven(share, 1));
        return facts.test_name + QStringLiteral(": задание ") + QString::number(facts.nt) +
               QStringLiteral(" из ") + QString::number(facts.col_vop) + QStringLiteral(" (") +
               text::singleText(rounded, separator) + QStringLiteral(" %)");
    }
    // In a repeat pass the same percentage is rounded half to even to a whole number, e.g. 16.666…
    // gives 17.
    const auto rounded = static_cast<float>(text::roundHalfEven(share));
    return QStringLiteral("ПОВТОР! ") + facts.test_name + QStringLiteral(": задание ") +
           QString::number(facts.nt) + QStringLiteral(" (из ") + QString::number(facts.col_vop) +
           QStringLiteral("). Макс. оценка ") + text::singleText(rounded, separator);
}

} // namespace kx::flow
