#pragma once
// Windows-1251 at the file boundary: every file of the program is read and
// written in this code page, while the program works in Unicode.
#include <QByteArray>
#include <QString>

namespace kx::text {

QString fromCp1251(QByteArrayView bytes);
// Characters with no Windows-1251 form become '?'.
QByteArray toCp1251(QStringView text);

} // namespace kx::text
