#pragma once
// The keyboard layout through the Windows calls GetKeyboardLayout and
// ActivateKeyboardLayout (with 0, the previous layout in the system's list).
#include <QtGlobal>
#ifdef Q_OS_WIN
#include "core/ports/keyboard_layout.h"

namespace kx::platform {

class WindowsKeyboardLayout final : public ports::KeyboardLayout {
public:
    QString currentCode() const override;
    void switchToPrevious() override;
};

} // namespace kx::platform
#endif
