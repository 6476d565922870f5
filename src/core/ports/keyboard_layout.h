#pragma once
// The active keyboard layout and switching to the previous one.
#include <QString>

namespace kx::ports {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // "EN", "RU" or "UN" (any other layout, or none can be read).
    virtual QString currentCode() const = 0;
    virtual void switchToPrevious() = 0;
};

} // namespace kx::ports
