#pragma once
// A keyboard with two layouts, EN and RU; a switch goes to the other one.
#include "core/ports/keyboard_layout.h"

#include <QString>

namespace kx::testing {

class FakeKeyboardLayout final : public ports::KeyboardLayout {
public:
    QString code = QStringLiteral("EN");
    int switches = 0;
    QString currentCode() const override { return code; }
    void switchToPrevious() override {
        ++switches;
        code = code == QStringLiteral("EN") ? QStringLiteral("RU") : QStringLiteral("EN");
    }
};

} // namespace kx::testing
