/*
 * Writes or removes the hand-back file in the temp folder. Below the top mark it is written with
 * the slide number line; at the top mark an existing file is deleted. Every failure comes back as
 * a SaveOutcome naming the path.
 */
#include "core/flow/grading/grading_slide.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace kx::flow {
namespace {

files::SaveOutcome removeHandBack(const QString& path) {
    if (!QFile::exists(path))
        return {path, files::SaveFailure::None, 0};
    // Adds the owner's write permission before the file is unlinked.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return {path, files::SaveFailure::None, 0};
    return {path, files::failureOf(errno, false), errno};
}

} // namespace

QByteArray handBackLine(int nom_slade_no) {
    const QByteArray number = QByteArray::number(nom_slade_no);
    // For example, 7 gives " 7\r\n" and −3 gives "-3\r\n".
    return (nom_slade_no < 0 ? number : ' ' + number) + "\r\n";
}

files::SaveOutcome handBack(const QString& tempFolder, bool topMark, int nom_slade_no) {
    const QString path = tempFolder + handBackFileName.toString();
    // The path is built first, so even the missing-folder outcome names it.
    if (tempFolder.isEmpty())
        return {path, files::SaveFailure::FolderMissing, 0};
    if (topMark)
        return removeHandBack(path);
    return files::saveFile(path, handBackLine(nom_slade_no));
}

} // namespace kx::flow
