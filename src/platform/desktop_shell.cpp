/*
 * Hands the address to QDesktopServices::openUrl and returns whether it was opened.
 */
#include "platform/desktop_shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace kx::platform {

bool DesktopShell::open(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace kx::platform
