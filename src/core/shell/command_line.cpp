#include "core/shell/command_line.h"

#include <optional>

namespace kx::shell {
namespace {

constexpr qsizetype slideDigits = 3;

// The slide number in the last three characters: digits, possibly after
// blanks. Anything else (a name ending ".b5") is no slide number.
std::optional<int> slideNumber(const QString& name) {
    if (name.size() <= slideDigits || name.back() < u'0' || name.back() > u'9')
        return std::nullopt;
    const QString tail = name.right(slideDigits).trimmed();
    for (const QChar c : tail) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return tail.toInt();
}

bool hasFolder(const QString& name) {
    return name.contains(u'\\') || name.contains(u'/');
}

} // namespace

CommandLineTest parseCommandLine(const QString& commandLine, const QString& programFolder) {
    CommandLineTest test;
    QString name = commandLine.trimmed();
    if (name.isEmpty())
        return test;
    name.remove(u'"');
    if (name.trimmed().isEmpty())
        return test; // only quotes: no test named
    if (!hasFolder(name))
        name = programFolder + u'/' + name;
    if (const auto slide = slideNumber(name)) {
        test.nom_slade = *slide;
        name = name.left(name.size() - slideDigits) + QStringLiteral("ktx");
    }
    test.fileName = name;
    test.com_line = 1;
    return test;
}

} // namespace kx::shell
