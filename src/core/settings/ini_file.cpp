/*
 * Reads and writes single keys of INI files through SimpleIni, converting section, key and value
 * between QString and Windows-1251 bytes. Both calls load the whole file with the same options
 * through loadInto. sGetINI only reads. writeINI edits the loaded copy, serialises it whole and
 * hands the bytes to files::saveFile.
 */
#include "core/settings/ini_file.h"

#include "core/text/codec.h"

#include <QFile>
#include <SimpleIni.h>
#include <string>

namespace kx::settings {
namespace {

// A 300-character value or default comes back as its first 254 characters.
constexpr qsizetype longestValue = 254;

bool loadInto(CSimpleIniA& ini, const QString& path) {
    // Byte mode with no blanks around '=' and one value per key, so values stay in Windows-1251
    // and a key set again replaces its value.
    ini.SetUnicode(false);
    ini.SetSpaces(false);
    ini.SetMultiKey(false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // LoadData reports errors as negative codes; zero or more is success.
    return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
}

} // namespace

QString sGetINI(const QString& sINIFile, const QString& sSection, const QString& sKey,
                const QString& sDefault) {
    CSimpleIniA ini;
    if (!loadInto(ini, sINIFile))
        return sDefault.left(longestValue);
    const QByteArray section = text::toCp1251(sSection);
    const QByteArray key = text::toCp1251(sKey);
    const char* value = ini.GetValue(section.constData(), key.constData(), nullptr);
    if (value == nullptr)
        return sDefault.left(longestValue);
    return text::fromCp1251(QByteArrayView(value)).left(longestValue);
}

files::SaveOutcome writeINI(const QString& sINIFile, const QString& sSection, const QString& sKey,
                            const QString& sValue) {
    const files::SaveOutcome unreadable{sINIFile, files::SaveFailure::OldFileUnreadable, 0};
    CSimpleIniA ini;
    const bool existed = QFile::exists(sINIFile);
    if (!loadInto(ini, sINIFile) && existed)
        return unreadable;
    QString oneLine = sValue;
    // Each CR and LF becomes a blank, so "a\r\nb" is stored as "a  b" on one line.
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray section = text::toCp1251(sSection);
    const QByteArray key = text::toCp1251(sKey);
    const QByteArray value = text::toCp1251(oneLine);
    // A value already stored leaves the file as it is: nothing would change
    // for any reader, and the save's flushes are not paid for nothing.
    const char* stored = ini.GetValue(section.constData(), key.constData(), nullptr);
    if (existed && stored != nullptr && value == QByteArrayView(stored))
        return {sINIFile, files::SaveFailure::None, 0};
    std::string data;
    if (ini.SetValue(section.constData(), key.constData(), value.constData()) < 0 ||
        ini.Save(data) < 0)
        return {sINIFile, files::SaveFailure::WriteError, 0};
    return files::saveFile(sINIFile,
                           QByteArrayView(data.data(), static_cast<qsizetype>(data.size())));
}

} // namespace kx::settings
