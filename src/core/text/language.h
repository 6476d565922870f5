#pragma once
// The language of the program's own texts, read once at start-up from the
// setting "Language": "Ukr" selects Ukrainian, anything else Russian.
#include <QString>

namespace kx::text {

enum class Language { Russian, Ukrainian };

inline Language languageOfSetting(const QString& sLang) {
    return sLang == u"Ukr" ? Language::Ukrainian : Language::Russian;
}

} // namespace kx::text
