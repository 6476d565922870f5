#include "core/flow/opening/opening_working_copy.h"

#include "core/results/file_access.h"

#include <QFile>
#include <QFileInfo>

namespace kx::flow {
namespace {

// Devices and pipes are not files a test can be read from: reading one
// could block or never end.
std::optional<QByteArray> readTest(const QString& testPath) {
    const QFileInfo info(testPath);
    if (!info.isFile() || info.size() > maxTestFileBytes)
        return std::nullopt;
    QFile file(testPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read to the size the file has (one byte more shows it still growing),
    // not to the limit: a buffer of the limit would cost its pages each time.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size())
        bytes += file.read(maxTestFileBytes + 1 - bytes.size());
    if (bytes.size() > maxTestFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

WorkingCopy makeWorkingCopy(const QString& testPath, const QString& copyPath) {
    WorkingCopy copy;
    std::optional<QByteArray> bytes = readTest(testPath);
    if (!bytes)
        return copy;
    // The copy is the program's own file; one left read-only must not stop it.
    if (QFileInfo::exists(copyPath))
        results::makeWritable(copyPath);
    copy.write = files::saveFile(copyPath, *bytes);
    if (!copy.write.ok())
        return copy;
    QFile written(copyPath);
    const QDateTime modified = QFileInfo(testPath).lastModified();
    if (written.open(QIODevice::ReadWrite) &&
        written.setFileTime(modified, QFileDevice::FileModificationTime))
        copy.bytes = std::move(bytes);
    return copy;
}

} // namespace kx::flow
