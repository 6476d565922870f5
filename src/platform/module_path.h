#pragma once
// Where the program finds the libraries it loads when first needed (sound and
// video, workbooks): in the build tree for a program run from there, or else
// installed beside the program's folder.
#include <QString>

namespace kx::platform {

// The path of the library named fileName (e.g. "kontrolix-media.so").
[[nodiscard]] QString modulePath(const QString& fileName);

} // namespace kx::platform
