#pragma once
// UTF-8 from a workbook part made into a QString. The text of cells is
// mostly ASCII or two-byte sequences (Latin and Cyrillic letters); those are
// decoded here in one pass, anything else as QString::fromUtf8 does it.
#include <QString>
#include <string_view>

namespace kx::platform {

// The same QString as QString::fromUtf8(utf8) gives, invalid bytes included.
[[nodiscard]] QString qStringOfUtf8(std::string_view utf8);

} // namespace kx::platform
