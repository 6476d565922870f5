#include "platform/keyboard_layout_factory.h"

#include "platform/no_keyboard_layout.h"
#include "platform/windows_keyboard_layout.h"
#include "platform/x11_keyboard_layout.h"

#include <QGuiApplication>

namespace kx::platform {

std::unique_ptr<ports::KeyboardLayout> makeKeyboardLayout() {
#ifdef Q_OS_WIN
    return std::make_unique<WindowsKeyboardLayout>();
#else
    // Offscreen or Wayland: the X keyboard of some other display is not ours.
    if (QGuiApplication::platformName() == u"xcb") {
        if (auto x11 = X11KeyboardLayout::open())
            return x11;
    }
    return std::make_unique<NoKeyboardLayout>();
#endif
}

} // namespace kx::platform
