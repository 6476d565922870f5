#include "core/shell/layout_code.h"

namespace kx::shell {

QString layoutCodeOfWindowsLayout(std::uint32_t layout) {
    switch (layout) {
    case 0x04090409U:
        return QStringLiteral("EN");
    case 0x04190419U:
        return QStringLiteral("RU");
    default:
        return QStringLiteral("UN");
    }
}

QString layoutCodeOfGroupName(const QString& groupName) {
    // Only the plain US and Russian layouts count, as on Windows; variants
    // such as "English (UK)" or "Russian (phonetic)" are some other layout.
    if (groupName == u"English (US)")
        return QStringLiteral("EN");
    if (groupName == u"Russian")
        return QStringLiteral("RU");
    return QStringLiteral("UN");
}

} // namespace kx::shell
