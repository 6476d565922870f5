/*
 * Loads Qt's base translation for Ukrainian, or the Russian one for any other language, from Qt's
 * installed translations folder and installs it on the application, which then owns it.
 */
#include "platform/qt_translations.h"

#include "core/shell/startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kx::platform {

QTranslator* installQtTranslation(QCoreApplication& app, text::Language language) {
    const QString name = language == text::Language::Ukrainian ? QStringLiteral("qtbase_uk")
                                                               : QStringLiteral("qtbase_ru");
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    // The application owns the translator from here on, so releasing it below does not leak it.
    translator->setParent(&app); // the application keeps it
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

} // namespace kx::platform
