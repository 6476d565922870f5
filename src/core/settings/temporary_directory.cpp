#include "core/settings/temporary_directory.h"

#include "core/files/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kx::settings {
namespace {

// One block: a folder that cannot take even this cannot hold a working copy.
constexpr qsizetype probeBytes = 4096;

bool ownedByThisUser(const QFileInfo& info) {
#ifdef Q_OS_UNIX
    return info.ownerId() == ::getuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

QString withSlash(const QString& path) {
    QString folder = QDir::cleanPath(path);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Why the folder as it stands is no private folder; empty when it is one.
QString shapeProblem(const QString& path) {
    QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("это символическая ссылка");
    if (!info.exists()) {
        errno = 0;
        if (!QDir().mkpath(path))
            return QStringLiteral("её не удалось создать (") + qt_error_string(errno) + u')';
        info.refresh();
    }
    if (!info.isDir())
        return QStringLiteral("на её месте файл, а не папка");
    if (!ownedByThisUser(info))
        return QStringLiteral("её владелец - другой пользователь");
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Left alone when already private, so a read-only disk is told as such below.
    if ((info.permissions() & (others | ownerOnly)) == ownerOnly)
        return {};
    errno = 0;
    if (!QFile::setPermissions(path, ownerOnly))
        return QStringLiteral("не удалось закрыть её от других пользователей (") +
               qt_error_string(errno) + u')';
    return {};
}

// A write through the save helper tells a read-only or full disk by its cause.
// The probe is removed at once, so nothing of it needs to reach the disk.
files::SaveOutcome probeWrite(const QString& folder) {
    const QString probe = folder + QStringLiteral(".kontrolix-probe");
    const files::SaveOutcome outcome =
        files::saveFile(probe, QByteArray(probeBytes, '\0'), files::Durability::Scratch);
    QFile::remove(probe);
    return outcome;
}

} // namespace

WorkingFolder checkPrivateFolder(const QString& path) {
    WorkingFolder working;
    working.tried = path;
    if (path.isEmpty()) {
        working.problem = QStringLiteral("не найдено место для неё");
        return working;
    }
    working.tried = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    working.problem = shapeProblem(path);
    if (!working.problem.isEmpty())
        return working;
    const QString folder = withSlash(working.tried);
    const files::SaveOutcome probe = probeWrite(folder);
    if (!probe.ok())
        working.problem = files::failureReason(probe);
    // A full disk may be freed while the program runs; no access will not come back.
    if (probe.ok() || probe.failure == files::SaveFailure::NoSpace)
        working.folder = folder;
    return working;
}

QString ensurePrivateFolder(const QString& path) {
    return checkPrivateFolder(path).folder;
}

WorkingFolder openWorkingFolder() {
    const QString overridden = qEnvironmentVariable("KONTROLIX_TEMP");
    if (!overridden.isEmpty())
        return checkPrivateFolder(overridden);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return checkPrivateFolder(cache.isEmpty() ? QString() : cache + QStringLiteral("/kontrolix"));
}

QString TemporaryDirectory() {
    return openWorkingFolder().folder;
}

QString workingFolderMessage(const WorkingFolder& working) {
    if (working.problem.isEmpty())
        return {};
    return QStringLiteral("Рабочая папка программы ") + working.tried +
           QStringLiteral(" не может быть использована: ") + working.problem +
           QStringLiteral(".\r\n\r\nПока это не исправлено, тест открыть не удастся.");
}

} // namespace kx::settings
