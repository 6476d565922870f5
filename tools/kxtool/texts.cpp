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

} // namespace kx::kxtool
