/*
 * Picks the program folder from KONTROLIX_HOME, an installed share folder or the build tree, in
 * that order, as a cleaned absolute path.
 */
#include "core/shell/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace kx::shell {

QString programFolder(const QString& binaryFolder, const QString& buildTreeFolder) {
    const QString overridden = qEnvironmentVariable("KONTROLIX_HOME");
    if (!overridden.isEmpty())
        return QDir::cleanPath(QFileInfo(overridden).absoluteFilePath());
    // A binary in /opt/kx/bin gives /opt/kx/share/kontrolix.
    const QString installed = binaryFolder + QStringLiteral("/../share/kontrolix");
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(QFileInfo(installed).absoluteFilePath());
    return QDir::cleanPath(buildTreeFolder);
}

} // namespace kx::shell
