/*
 * On Windows, reads the current thread's keyboard layout handle as a layout code, and switches to
 * the previous layout in the system's list.
 */
#include "platform/windows_keyboard_layout.h"

#ifdef Q_OS_WIN
#include "core/shell/layout_code.h"

#include <cstdint>
#include <windows.h>

namespace kx::platform {

QString WindowsKeyboardLayout::currentCode() const {
    const auto layout = reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
    return shell::layoutCodeOfWindowsLayout(static_cast<std::uint32_t>(layout));
}

void WindowsKeyboardLayout::switchToPrevious() {
    ActivateKeyboardLayout(reinterpret_cast<HKL>(HKL_PREV), 0);
}

} // namespace kx::platform
#endif
