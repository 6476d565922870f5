#pragma once
// Between a bank and our test source: a bank written as YAML source, and the
// tasks of a test file read into a bank.
#include "bank_model.h"

#include "core/testfile/raw_test_file.h"

#include <QHash>

namespace kx::kxtool {

struct BankSourceOptions {
    QString title;
    int perCategory = 0; // --by-category N: N tasks of each category; 0: every task
};

// bank: its questions already grouped by category (see groupByCategory) and
// their pictures replaced by the names the source gives them.
QByteArray bankSource(const Bank& bank, const BankSourceOptions& options);

// The questions in the order of their categories' first appearance.
void groupByCategory(Bank& bank);

// The tasks of a test; pictures are read from folder.
Bank testBank(const testfile::RawTestFile& file, const QString& folder);

} // namespace kx::kxtool
