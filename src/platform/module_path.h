#pragma once
// Where the program finds the libraries it loads when first needed (sound and
// video, workbooks): in the build tree for a program run from there, or else
// installed beside the program's folder.
#include <QFunctionPointer>
#include <QString>

namespace kx::platform {

// The path of the library named fileName (e.g. "kontrolix-media.so").
[[nodiscard]] QString modulePath(const QString& fileName);

// A library's entry point, or why there is none: the loader's own words, or
// the library's name and the missing entry point's.
struct ModuleEntry {
    QFunctionPointer entry = nullptr;
    QString failure;
};

// Loads the library at path and finds its entry point. The library is never
// unloaded: what it made may live until the program ends.
[[nodiscard]] ModuleEntry loadModuleEntry(const QString& path, const char* entryName);

} // namespace kx::platform
