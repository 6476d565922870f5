#include "platform/module_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kx::platform {

// The package may be unpacked anywhere, so the installed folder is found from
// the program's own folder rather than from the prefix it was built for.
QString modulePath(const QString& fileName) {
    const QString programDir = QCoreApplication::applicationDirPath();
    const bool inBuildTree =
        QFileInfo(programDir).canonicalFilePath() ==
        QFileInfo(QStringLiteral(KONTROLIX_BUILD_PROGRAM_DIR)).canonicalFilePath();
    const QDir dir = inBuildTree ? QDir(QStringLiteral(KONTROLIX_BUILD_MODULE_DIR))
                                 : QDir(programDir + QStringLiteral("/../") +
                                        QStringLiteral(KONTROLIX_INSTALLED_MODULE_DIR));
    return dir.filePath(fileName);
}

ModuleEntry loadModuleEntry(const QString& path, const char* entryName) {
    // QLibrary unloads only when asked to, so the library stays when this goes.
    QLibrary library(path);
    if (!library.load())
        return {nullptr, library.errorString()};
    if (const QFunctionPointer entry = library.resolve(entryName))
        return {entry, QString()};
    return {nullptr, QStringLiteral("%1: no %2").arg(library.fileName(), QLatin1String(entryName))};
}

} // namespace kx::platform
