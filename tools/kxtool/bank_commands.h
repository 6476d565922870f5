#pragma once
// `kxtool import` (a GIFT, Aiken or Moodle XML bank into our source) and
// `kxtool export` (a test into GIFT or Moodle XML).
#include <QStringList>
#include <QTextStream>

namespace kx::kxtool {

// arguments: after the command's name.
int importCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int exportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kx::kxtool
