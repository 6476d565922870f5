#pragma once
// The cells of a sheet part and the strings of a shared-strings part, read in
// one streaming pass each. A shared string is turned into text only when a
// cell kept refers to it, and every cell that refers to it shares that text.
#include "core/ports/workbooks.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

class SharedStrings {
public:
    SharedStrings() = default;
    explicit SharedStrings(std::string_view xml);
    // The string at index, or an empty text when there is none.
    [[nodiscard]] QString at(std::size_t index);

private:
    std::string characters; // every string's UTF-8, one after the other
    std::vector<std::size_t> ends;
    std::vector<QString> texts;
    std::vector<bool> made;
};

// The cells in rows 1 .. lastRow and the first maxWorkbookColumns columns;
// nothing when the part is not well-formed enough to be read to its end.
[[nodiscard]] std::optional<ports::WorkbookContent> readSheet(std::string_view xml,
                                                              SharedStrings& strings, int lastRow);

} // namespace kx::platform
