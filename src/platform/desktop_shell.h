#pragma once
// Addresses opened by the desktop's own handlers (browser, mail program).
#include "core/ports/shell.h"

namespace kx::platform {

class DesktopShell final : public ports::Shell {
public:
    [[nodiscard]] bool open(const QString& url) override;
};

} // namespace kx::platform
