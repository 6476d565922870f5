#pragma once
// Where no keyboard layout can be read (no X display, offscreen): "UN", and
// switching does nothing.
#include "core/ports/keyboard_layout.h"

namespace kx::platform {

class NoKeyboardLayout final : public ports::KeyboardLayout {
public:
    QString currentCode() const override { return QStringLiteral("UN"); }
    void switchToPrevious() override {}
};

} // namespace kx::platform
