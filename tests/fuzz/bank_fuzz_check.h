#pragma once
// What every question-bank reader must give for any bytes: a bank whose
// source packs without an error, and that both writers can write out.
#include "bank_gift.h"
#include "bank_moodle.h"
#include "bank_yaml.h"
#include "source_format.h"

namespace kx::fuzz {

inline void checkBank(kxtool::Bank bank) {
    // Pictures are named by the importer when it writes them; none here.
    for (kxtool::BankQuestion& q : bank.questions)
        q.picture = {};
    if (!kxtool::packSource(kxtool::bankSource(bank, {QStringLiteral("t"), 1})).ok())
        __builtin_trap();
    QStringList lost;
    (void)kxtool::writeGift(bank, lost);
    (void)kxtool::writeMoodle(bank, lost);
}

} // namespace kx::fuzz
