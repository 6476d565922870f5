#pragma once
// `kxtool summary FOLDER [-o FILE.xlsx] [--csv] [--lang ru|uk]`: the class
// table and the item analysis of a folder of protocol workbooks.
#include <QStringList>
#include <QTextStream>

namespace kx::kxtool {

// The command's line in kxtool's usage text.
QString summaryUsage();

// arguments: those after the word "summary".
int summaryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kx::kxtool
