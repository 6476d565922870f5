#pragma once
// Qt's own translations of its standard dialogs and buttons (file dialog,
// Yes/No/OK) for the program's language.
#include "core/text/language.h"

#include <QString>

class QCoreApplication;
class QTranslator;

namespace kx::platform {

// Installs Qt's translation for the program's language (Ukrainian or
// Russian), owned by app. Returns nullptr when Qt's translation is not
// installed; the dialogs then stay in English.
QTranslator* installQtTranslation(QCoreApplication& app, text::Language language);

} // namespace kx::platform
