#pragma once
// File dialog filters as the program writes them ("Kontrolix  tests|*.ktx;*.kts")
// in Qt's form ("Kontrolix  tests (*.ktx *.kts)").
#include <QString>

namespace kx::ui {

QString qtFileFilter(const QString& programFilter);

} // namespace kx::ui
