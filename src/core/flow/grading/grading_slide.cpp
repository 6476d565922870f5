#include "core/flow/grading/grading_slide.h"

#include <QFile>
#include <QSaveFile>

namespace kx::flow {

bool handBack(const QString& tempFolder, bool topMark, int nom_slade_no) {
    if (tempFolder.isEmpty())
        return false;
    const QString path = tempFolder + handBackFileName.toString();
    if (topMark) {
        if (!QFile::exists(path))
            return true;
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        return QFile::remove(path);
    }
    // A blank holds the place of the sign, as the presentation reads it.
    const QString number =
        nom_slade_no < 0 ? QString::number(nom_slade_no) : u' ' + QString::number(nom_slade_no);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(number.toLatin1() + "\r\n");
    return file.commit();
}

} // namespace kx::flow
