#include "core/tasks/maximum_cell.h"

#include "core/text/numbers.h"

namespace kx::tasks {

float maximumOfCell(QStringView cell) {
    // Most maxima are whole numbers: those are read without the general
    // conversion. Seven digits stay exact in a float.
    if (!cell.isEmpty() && cell.size() <= 7) {
        int whole = 0;
        bool digits = true;
        for (QChar c : cell) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return static_cast<float>(whole);
    }
    return text::toSingle(cell.toString(), text::DecimalSeparator{}).value_or(0.0f);
}

} // namespace kx::tasks
