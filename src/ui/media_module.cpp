/*
 * Loads the media library on first need and hands out its ports through wrappers that load nothing
 * until something plays. LazyMedia and LazyTones each keep the port they first get and forward
 * every later call to it; while the library is missing, every play does nothing.
 */
#include "ui/media_module.h"

#include "platform/module_path.h"

#include <QtDebug>

namespace kx::ui {
namespace {

MediaModule* loadMediaModule() {
    const platform::ModuleEntry loaded = platform::loadModuleEntry(
        platform::modulePath(QStringLiteral("kontrolix-media.so")), mediaModuleEntry);
    if (loaded.entry == nullptr) {
        qWarning("Kontrolix: no sound or video (%s)", qUtf8Printable(loaded.failure));
        return nullptr;
    }
    return reinterpret_cast<MediaModuleEntry>(loaded.entry)();
}

} // namespace

MediaModule* mediaModule() {
    // Initialised on the first call only; a null result is kept too, so a failed load is tried and
    // logged once.
    static MediaModule* const module = loadMediaModule();
    return module;
}

void LazyMedia::setVideoHost(std::function<QWidget*()> host) {
    videoHost = std::move(host);
}

void LazyMedia::play(const QString& path, bool video) {
    // The host function is copied into the port made here, so a later setVideoHost does not reach
    // a port already made.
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
