#pragma once
// GIFT, the plain-text question format of web learning systems: read into a
// bank, and a bank written out.
#include "bank_build.h"

namespace kx::kxtool {

Bank readGift(const QByteArray& bytes, const BankReadOptions& options);
QByteArray writeGift(const Bank& bank, QStringList& lost);

} // namespace kx::kxtool
