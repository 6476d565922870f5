/*
 * Opens dictionaries through the spelling library, which is loaded by its path and the entry
 * point's name and then asked for its dictionaries.
 */
#include "platform/spelling_module.h"

#include "platform/module_path.h"

#include <QtDebug>

namespace kx::platform {
namespace {

ports::Dictionaries* loadDictionaries() {
    const ModuleEntry loaded =
        loadModuleEntry(modulePath(QStringLiteral("kontrolix-spelling.so")), spellingModuleEntry);
    if (loaded.entry == nullptr) {
        qWarning("Kontrolix: no spelling dictionaries (%s)", qUtf8Printable(loaded.failure));
        return nullptr;
    }
    return reinterpret_cast<SpellingModuleEntry>(loaded.entry)();
}

} // namespace

std::unique_ptr<ports::Dictionary> LazyDictionaries::open(const QString& language) {
    // This static local is set up on the first call only, so a failed load warns once and every
    // later open returns nullptr.
    static ports::Dictionaries* const loaded = loadDictionaries();
    return loaded != nullptr ? loaded->open(language) : nullptr;
}

} // namespace kx::platform
