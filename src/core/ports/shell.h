#pragma once
// The desktop's own handler for an address: the browser for a web site, the
// mail program for a "mailto:" address.
#include <QString>

namespace kx::ports {

class Shell {
public:
    virtual ~Shell() = default;
    // False when nothing on the desktop took the address.
    [[nodiscard]] virtual bool open(const QString& url) = 0;
};

} // namespace kx::ports
