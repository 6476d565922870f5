#pragma once
// Spelling dictionaries of Hunspell, as the system installs them
// (/usr/share/hunspell/<language>.aff and .dic).
#include "core/ports/spelling.h"

namespace kx::platform {

class HunspellDictionaries final : public ports::Dictionaries {
public:
    explicit HunspellDictionaries(QStringList folders = {QStringLiteral("/usr/share/hunspell")});
    [[nodiscard]] std::unique_ptr<ports::Dictionary> open(const QString& language) override;

private:
    QStringList folders;
};

} // namespace kx::platform
