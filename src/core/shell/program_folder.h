#pragma once
// The program's folder: pictures, help files and the read-only Kontrolix.ini.
#include <QString>

namespace kx::shell {

// KONTROLIX_HOME when set; otherwise "../share/kontrolix" beside the folder of
// the binary when that exists (an installed program); otherwise
// buildTreeFolder (the source tree's resources folder for a program run from
// its build tree). No final separator.
QString programFolder(const QString& binaryFolder, const QString& buildTreeFolder);

} // namespace kx::shell
