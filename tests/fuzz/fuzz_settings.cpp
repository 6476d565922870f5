// Any bytes as the settings file: reading a key and storing one must neither
// crash nor hang, and a value stored reads back as stored while the keys
// beside it keep theirs.
#include "core/settings/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const QString section = QString::fromLatin1(kx::settings::settingsSection);
const QString notSet = QString::fromLatin1(kx::settings::notSet);

QString settingsPath() {
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(kx::settings::settingsFileName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = settingsPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString folderBefore = kx::settings::sGetINI(path, section, "OpenFolder", notSet);
    if (folderBefore.size() > 254)
        __builtin_trap();
    const QString value = QStringLiteral("C:\\Тесты\\");
    if (!kx::settings::writeINI(path, section, "Language", value).ok())
        return 0;
    if (kx::settings::sGetINI(path, section, "Language", notSet) != value ||
        kx::settings::sGetINI(path, section, "OpenFolder", notSet) != folderBefore)
        __builtin_trap();
    return 0;
}
