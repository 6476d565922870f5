/*
 * Writes the protocol workbook to the test's folder under the safe form of the person's name, and
 * to the working folder when that fails. Each failure becomes one error message naming the target
 * and its cause, extended with where the workbook went or why the second attempt failed too.
 */
#include "core/results/protocol_save.h"

#include "core/files/save_file.h"
#include "core/results/file_access.h"
#include "core/results/protocol_file_name.h"
#include "core/results/workbook_failure.h"

namespace kx::results {
namespace {

// Saves the workbook at target; a failure leaves target as it was.
std::optional<QString> saveAt(const ports::WorkbookBytes& workbook, const QString& target) {
    // The workbook maker may return no bytes; its own failure reason is reported then.
    if (!workbook.bytes)
        return workbookFailureReason(workbook);
    const files::SaveOutcome saved = files::saveFile(target, *workbook.bytes);
    if (!saved.ok())
        return files::failureReason(saved);
    return std::nullopt;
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
    // The extension's UTF-8 length is reserved for it, so ".xlsx" leaves 250 bytes for the name.
    return folder + protocolFileName(Protok, static_cast<int>(extension.toUtf8().size())) +
           extension;
}

ProtocolSaved saveProtocol(ports::Workbooks& workbooks, const ProtocolSheet& sheet,
                           const ProtocolSave& where) {
    const QString target = protocolPath(where.FilenamePath, where.Protok, where.EX_ver);
    const ports::WorkbookBytes workbook = workbooks.make(sheet);
    const auto error = saveAt(workbook, target);
    if (!error) {
        // The ".xls" of the same name is removed only after the new workbook is saved, so it no
        // longer competes in previousProtocolPath.
        if (where.EX_ver != QStringLiteral(".xls"))
            removeFile(protocolPath(where.FilenamePath, where.Protok, QStringLiteral(".xls")));
        return {target, std::nullopt};
    }
    QString text = failureText(where, target, *error);
    const QString fallback = protocolPath(where.tempFolder, where.Protok, where.EX_ver);
    // With no working folder the second attempt is not made and "—" stands as its cause.
    const auto fallbackError = where.tempFolder.isEmpty()
                                   ? std::optional<QString>(QStringLiteral("—"))
                                   : saveAt(workbook, fallback);
    if (!fallbackError) {
        text += (where.ukrainian ? QStringLiteral("\n\nПротокол збережено у файлі ")
                                 : QStringLiteral("\n\nПротокол сохранён в файле ")) +
                fallback;
        // The fallback path is returned, yet the error message still goes out, so the person
        // learns the protocol is not beside the test.
        return {fallback, failureMessage(text)};
    }
    text += (where.ukrainian ? QStringLiteral("\n\nЗберегти його у робочій папці ")
                             : QStringLiteral("\n\nСохранить его в рабочей папке ")) +
            where.tempFolder +
            (where.ukrainian ? QStringLiteral(" теж не вдалося: ")
                             : QStringLiteral(" тоже не удалось: ")) +
            *fallbackError;
    // An empty path tells the caller the workbook was saved nowhere.
    return {QString(), failureMessage(text)};
}

} // namespace kx::results
