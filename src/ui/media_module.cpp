#include "ui/media_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

namespace kx::ui {
namespace {

// The library of a program run from its build tree, or else the one
// installed with it (found from the program's folder, as the package may be
// unpacked anywhere).
QString modulePath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const bool inBuildTree =
        QFileInfo(programDir).canonicalFilePath() ==
        QFileInfo(QStringLiteral(KONTROLIX_BUILD_PROGRAM_DIR)).canonicalFilePath();
    const QDir dir = inBuildTree ? QDir(QStringLiteral(KONTROLIX_BUILD_MODULE_DIR))
                                 : QDir(programDir + QStringLiteral("/../") +
                                        QStringLiteral(KONTROLIX_INSTALLED_MODULE_DIR));
    return dir.filePath(QStringLiteral("kontrolix-media.so"));
}

MediaModule* loadMediaModule() {
    // Never unloaded: objects it made may live until the program ends.
    static QLibrary library(modulePath());
    const auto entry = reinterpret_cast<MediaModuleEntry>(library.resolve(mediaModuleEntry));
    if (entry == nullptr) {
        qWarning("Kontrolix: no sound or video (%s)", qUtf8Printable(library.errorString()));
        return nullptr;
    }
    return entry();
}

} // namespace

MediaModule* mediaModule() {
    static MediaModule* const module = loadMediaModule();
    return module;
}

void LazyMedia::setVideoHost(std::function<QWidget*()> host) {
    videoHost = std::move(host);
}

void LazyMedia::play(const QString& path, bool video) {
    if (!loaded) {
        if (MediaModule* module = mediaModule())
            loaded = module->makeMedia(videoHost);
    }
    if (loaded)
        loaded->play(path, video);
}

void LazyMedia::close() {
    // Nothing played yet: nothing to close, and no reason to load the library.
    if (loaded)
        loaded->close();
}

void LazyTones::play(const std::vector<ports::Tone>& notes) {
    if (!loaded) {
        if (MediaModule* module = mediaModule())
            loaded = module->makeTones();
    }
    if (loaded)
        loaded->play(notes);
}

} // namespace kx::ui
