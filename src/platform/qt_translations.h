#pragma once
// Qt's own translations of its standard dialogs and buttons (file dialog,
// Yes/No/OK) for the program's language.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace kx::platform {

// Installs Qt's translation for sLang ("Ukr" Ukrainian, anything else
// Russian), owned by app. Returns nullptr when Qt's translation is not
// installed; the dialogs then stay in English.
QTranslator* installQtTranslation(QCoreApplication& app, const QString& sLang);

} // namespace kx::platform
