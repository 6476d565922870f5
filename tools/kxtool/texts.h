#pragma once
// kxtool speaks the teacher's language: its own texts are written as
// Texts::tr("...") in English, found by lupdate, translated in
// translations/kxtool_*.ts and compiled by lrelease in the build.
#include <QCoreApplication>

namespace kx::kxtool {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(kxtool)
};

// Installs the translation for the locale's language (LANG and the other
// locale variables: ru_* Russian, uk_* Ukrainian); English otherwise.
void installTranslation(QCoreApplication& app);

// Speaks "ru" or "uk" from now on, whatever the locale says (the class
// summary is Russian unless asked otherwise). False when there is no such
// translation in the program.
bool useLanguage(const QString& language);

} // namespace kx::kxtool
