/*
 * Reads a whole-number field, accepting a decimal written there, and keeps the result within 16
 * bits.
 */
#include "core/testfile/field_numbers.h"

#include <cmath>
#include <limits>

namespace kx::testfile {

std::optional<int> wholeNumber(const QString& field, text::DecimalSeparator separator) {
    std::optional<int> value = text::toInteger(field);
    if (!value) {
        const std::optional<float> decimal = text::toSingle(field, separator);
        if (!decimal)
            return std::nullopt;
        // Example: "2.5" becomes 2 and "3.5" becomes 4. A rounded value beyond 1e6 in size is
        // refused before the cast to int.
        const double rounded = text::roundHalfEven(static_cast<double>(*decimal));
        if (std::fabs(rounded) > 1e6)
            return std::nullopt;
        value = static_cast<int>(rounded);
    }
    if (*value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return value;
}

} // namespace kx::testfile
