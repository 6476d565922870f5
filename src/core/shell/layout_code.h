#pragma once
// The two-letter code of a keyboard layout shown in status panel 4.
#include <QString>
#include <cstdint>

namespace kx::shell {

// Windows layout handles: 0x04090409 is English (US), 0x04190419 Russian.
QString layoutCodeOfWindowsLayout(std::uint32_t layout);

// X11 keyboard group names such as "English (US)" or "Russian".
QString layoutCodeOfGroupName(const QString& groupName);

} // namespace kx::shell
