#include "core/settings/temporary_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kx::settings {
namespace {

bool ownedByThisUser(const QFileInfo& info) {
#ifdef Q_OS_UNIX
    return info.ownerId() == ::getuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

} // namespace

QString ensurePrivateFolder(const QString& path) {
    if (path.isEmpty())
        return {};
    QFileInfo info(path);
    if (!info.exists() && !QDir().mkpath(path))
        return {};
    info.refresh();
    if (!info.isDir() || info.isSymLink() || !ownedByThisUser(info))
        return {};
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFile::setPermissions(path, ownerOnly))
        return {};
    QString folder = QDir::cleanPath(info.absoluteFilePath());
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString TemporaryDirectory() {
    const QString overridden = qEnvironmentVariable("KONTROLIX_TEMP");
    if (!overridden.isEmpty())
        return ensurePrivateFolder(overridden);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    return ensurePrivateFolder(cache + QStringLiteral("/kontrolix"));
}

} // namespace kx::settings
