#pragma once
// Moodle XML: <quiz> of <question type="..."> elements, texts in HTML (often
// in CDATA), pictures as base64 <file> elements. Read into a bank, and a bank
// written out with its pictures embedded.
#include "bank_build.h"

namespace kx::kxtool {

Bank readMoodle(const QByteArray& bytes, const BankReadOptions& options);
QByteArray writeMoodle(const Bank& bank, QStringList& lost);

} // namespace kx::kxtool
