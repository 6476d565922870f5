// The library's entry point: the program finds it by name once loaded.
#include "platform/spelling_module.h"
#include "spelling/hunspell_dictionaries.h"

extern "C" Q_DECL_EXPORT kx::ports::Dictionaries* kontrolixDictionaries() {
    static kx::platform::HunspellDictionaries dictionaries;
    return &dictionaries;
}
