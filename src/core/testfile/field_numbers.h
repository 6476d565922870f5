#pragma once
// Number fields of a test file. Whole-number fields are 16-bit; a decimal
// written there is rounded to the even neighbour, the way the program has
// always converted them.
#include "core/testfile/test_reader.h"
#include "core/text/numbers.h"

#include <QString>
#include <optional>

namespace kx::testfile {

std::optional<int> wholeNumber(const QString& field, text::DecimalSeparator separator);

inline TestReadError unreadable(int line, QString detail) {
    return {TestReadErrorKind::Unreadable, line, std::move(detail)};
}

inline QString fieldName(int field) {
    return QStringLiteral("field %1").arg(field);
}

} // namespace kx::testfile
