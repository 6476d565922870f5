#pragma once
// The help files in the program's folder. The implementation opens the named
// file with the system's viewer when it exists and otherwise shows the
// program's own help, so a Help button always leads somewhere.
#include <QString>

namespace kx::ports {

class Help {
public:
    virtual ~Help() = default;
    // fileName is the name in the program's folder ("help.chm", "Help.chm",
    // "Kontrolix.chm"); topic 0 is the start page.
    virtual void show(const QString& fileName, int topic) = 0;
};

} // namespace kx::ports
