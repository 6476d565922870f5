#include "core/results/file_access.h"

#include <QFile>
#include <QFileInfo>

namespace kx::results {
namespace {

QDateTime toWholeSecond(const QDateTime& moment) {
    return moment.addMSecs(-moment.time().msec());
}

} // namespace

void makeWritable(const QString& path) {
    QFile file(path);
    if (file.exists())
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool removeFile(const QString& path) {
    makeWritable(path);
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // read() makes room for maxBytes at once (64 MB for the journal) and
    // keeps that room; a part of the content shared on would hold it for
    // as long as the part lives.
    content.squeeze();
    return content;
}

bool setModifiedAt(const QString& path, const QDateTime& moment) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) &&
           file.setFileTime(moment, QFileDevice::FileModificationTime);
}

std::optional<QDateTime> modifiedAt(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime moment = info.lastModified();
    if (!moment.isValid())
        return std::nullopt;
    return toWholeSecond(moment);
}

qint64 secondsBetween(const QDateTime& earlier, const QDateTime& later) {
    return toWholeSecond(earlier).secsTo(toWholeSecond(later));
}

} // namespace kx::results
