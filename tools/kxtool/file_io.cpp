#include "file_io.h"

#include "texts.h"

#include <QFile>
#include <QSaveFile>

namespace kx::kxtool {

std::optional<QByteArray> readWholeFile(const QString& path, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": " << Texts::tr("cannot read the file (%1)").arg(file.errorString())
            << "\n";
        return std::nullopt;
    }
    return file.readAll();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QTextStream& err) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        err << path << ": " << Texts::tr("cannot write the file (%1)").arg(file.errorString())
            << "\n";
        return false;
    }
    return true;
}

QString rawReadErrorText(testfile::RawReadError error) {
    switch (error) {
    case testfile::RawReadError::TooShort:
        return Texts::tr("not a test file: it needs a header line and an options line");
    case testfile::RawReadError::PrefixTooShort:
        return Texts::tr("not a test file: line 1 is shorter than its 18-character prefix");
    case testfile::RawReadError::None:
        break;
    }
    return {};
}

} // namespace kx::kxtool
