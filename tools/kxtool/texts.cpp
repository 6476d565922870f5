#include "texts.h"

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace kx::kxtool {

void installTranslation(QCoreApplication& app) {
    auto translator = std::make_unique<QTranslator>();
    // kxtool_ru.qm or kxtool_uk.qm, compiled into the program.
    if (!translator->load(QLocale(), QStringLiteral("kxtool"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")))
        return;
    translator->setParent(&app); // the application keeps it
    QCoreApplication::installTranslator(translator.release());
}

bool useLanguage(const QString& language) {
    auto translator = std::make_unique<QTranslator>();
    if (QCoreApplication::instance() == nullptr ||
        !translator->load(QStringLiteral(":/i18n/kxtool_") + language))
        return false;
    // The one installed last is asked first.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace kx::kxtool
