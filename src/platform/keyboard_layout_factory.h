#pragma once
// The keyboard layout of the platform the program runs on.
#include "core/ports/keyboard_layout.h"

#include <memory>

namespace kx::platform {

// Call after the QGuiApplication exists: X11 under the xcb platform, the
// Windows calls on Windows, otherwise a layout that always reads "UN".
std::unique_ptr<ports::KeyboardLayout> makeKeyboardLayout();

} // namespace kx::platform
