#include "platform/spelling_module.h"

#include "platform/module_path.h"

#include <QLibrary>
#include <QtDebug>

namespace kx::platform {
namespace {

ports::Dictionaries* loadDictionaries() {
    // Never unloaded: the dictionaries it opened may live until the program ends.
    static QLibrary library(modulePath(QStringLiteral("kontrolix-spelling.so")));
    const auto entry =
        library.load() ? reinterpret_cast<SpellingModuleEntry>(library.resolve(spellingModuleEntry))
                       : nullptr;
    if (entry == nullptr) {
        qWarning("Kontrolix: no spelling dictionaries (%s: %s)", qUtf8Printable(library.fileName()),
                 qUtf8Printable(library.errorString()));
        return nullptr;
    }
    return entry();
}

} // namespace

std::unique_ptr<ports::Dictionary> LazyDictionaries::open(const QString& language) {
    static ports::Dictionaries* const loaded = loadDictionaries();
    return loaded != nullptr ? loaded->open(language) : nullptr;
}

} // namespace kx::platform
