#pragma once
// The keyboard layout through the X keyboard extension: the active group's
// name gives the code, switching locks the previous group. The code is asked
// of the server once and again only after it has sent word of a change. Xlib stays inside
// the .cpp file because its macros break Qt headers.
#include "core/ports/keyboard_layout.h"

#include <memory>
#include <optional>

namespace kx::platform {

class X11KeyboardLayout final : public ports::KeyboardLayout {
public:
    // Empty when no X display with the keyboard extension can be opened.
    static std::unique_ptr<X11KeyboardLayout> open();
    ~X11KeyboardLayout() override;
    X11KeyboardLayout(const X11KeyboardLayout&) = delete;
    X11KeyboardLayout& operator=(const X11KeyboardLayout&) = delete;

    QString currentCode() const override;
    void switchToPrevious() override;

private:
    struct Connection;
    explicit X11KeyboardLayout(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection;
    mutable std::optional<QString> known; // the code as last asked
};

} // namespace kx::platform
