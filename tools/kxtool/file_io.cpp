#include "file_io.h"

#include "core/files/save_file.h"
#include "texts.h"

#include <QFile>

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

QString saveFailureText(const files::SaveOutcome& outcome) {
    switch (outcome.failure) {
    case files::SaveFailure::None:
        return {};
    case files::SaveFailure::NoSpace:
        return QStringLiteral("no space left on the disk");
    case files::SaveFailure::ReadOnlyFileSystem:
        return QStringLiteral("the disk is read-only");
    case files::SaveFailure::NoPermission:
        return QStringLiteral("no permission to write in the folder");
    case files::SaveFailure::ReadOnlyFile:
        return QStringLiteral("the file is read-only");
    case files::SaveFailure::FolderMissing:
        return QStringLiteral("the folder does not exist");
    case files::SaveFailure::RenameFailed:
        return QStringLiteral("the old file could not be replaced: ") +
               qt_error_string(outcome.systemError);
    case files::SaveFailure::OldFileUnreadable:
    case files::SaveFailure::WriteError:
        break;
    }
    return qt_error_string(outcome.systemError);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QTextStream& err) {
    const files::SaveOutcome outcome = files::saveFile(path, bytes);
    if (!outcome.ok())
        err << path << ": "
            << Texts::tr("cannot write the file (%1); any older file there is unchanged")
                   .arg(saveFailureText(outcome))
            << "\n";
    return outcome.ok();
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
