#include "core/results/protocol_save.h"

#include "core/results/file_access.h"
#include "core/results/protocol_file_name.h"

#include <QFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace kx::results {
namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Replaces target by the written file in one step, on Linux and Windows.
std::optional<QString> renameOver(const QString& written, const QString& target) {
    std::error_code error;
    std::filesystem::rename(fsPath(written), fsPath(target), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return std::nullopt;
}

// Writes the workbook beside target and renames it over target. A failure
// leaves target as it was and no part-written file behind.
std::optional<QString> writeBeside(ports::Workbooks& workbooks, const ProtocolSheet& sheet,
                                   const QString& folder, const QString& target) {
    QTemporaryFile reserved(folder + QStringLiteral(".kontrolix-XXXXXX.part"));
    if (!reserved.open())
        return QStringLiteral("нет доступа для записи в папку ") + folder;
    reserved.close();
    const QString part = reserved.fileName();
    std::optional<QString> error = workbooks.write(sheet, part);
    if (!error)
        error = renameOver(part, target);
    if (error)
        removeFile(part);
    else
        reserved.setAutoRemove(false);
    return error;
}

QString failureText(const ProtocolSave& where, const QString& target, const QString& cause) {
    const bool u = where.ukrainian;
    return (u ? QStringLiteral("Протокол тестування не вдалося зберегти у файлі ")
              : QStringLiteral("Протокол тестирования не удалось сохранить в файле ")) +
           target + QStringLiteral(":\n") + cause;
}

ports::Message failureMessage(QString text) {
    ports::Message message;
    message.title = QStringLiteral("Запись протокола");
    message.icon = ports::Icon::Error;
    message.text = std::move(text);
    return message;
}

} // namespace

QString protocolPath(const QString& folder, const QString& Protok, const QString& extension) {
    return folder + protocolFileName(Protok, static_cast<int>(extension.toUtf8().size())) +
           extension;
}

ProtocolSaved saveProtocol(ports::Workbooks& workbooks, const ProtocolSheet& sheet,
                           const ProtocolSave& where) {
    const QString target = protocolPath(where.FilenamePath, where.Protok, where.EX_ver);
    const auto error = writeBeside(workbooks, sheet, where.FilenamePath, target);
    if (!error) {
        if (where.EX_ver != QStringLiteral(".xls"))
            removeFile(protocolPath(where.FilenamePath, where.Protok, QStringLiteral(".xls")));
        return {target, std::nullopt};
    }
    QString text = failureText(where, target, *error);
    const QString fallback = protocolPath(where.tempFolder, where.Protok, where.EX_ver);
    const auto fallbackError = where.tempFolder.isEmpty()
                                   ? std::optional<QString>(QStringLiteral("—"))
                                   : writeBeside(workbooks, sheet, where.tempFolder, fallback);
    if (!fallbackError) {
        text += (where.ukrainian ? QStringLiteral("\n\nПротокол збережено у файлі ")
                                 : QStringLiteral("\n\nПротокол сохранён в файле ")) +
                fallback;
        return {fallback, failureMessage(text)};
    }
    text += (where.ukrainian ? QStringLiteral("\n\nЗберегти його у робочій папці ")
                             : QStringLiteral("\n\nСохранить его в рабочей папке ")) +
            where.tempFolder +
            (where.ukrainian ? QStringLiteral(" теж не вдалося: ")
                             : QStringLiteral(" тоже не удалось: ")) +
            *fallbackError;
    return {QString(), failureMessage(text)};
}

} // namespace kx::results
