/*
 * Turns the person's name into a file name stem: unsafe characters go first, then leading and
 * trailing characters a file system treats specially; reserved device names gain a prefix, and the
 * rest is cut to the bytes left after the extension.
 */
#include "core/results/protocol_file_name.h"

#include <QRegularExpression>

namespace kx::results {
namespace {

// Below 0x20 and 0x7f are the ASCII control codes; the category tests also catch control and
// format characters outside that range.
bool isUnsafe(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'/' || c == u'\\' ||
           c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

// Windows gives these names (with any extension) to devices.
bool isReservedName(const QString& name) {
    static const QRegularExpression reserved(
        QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name.trimmed()).hasMatch();
}

void dropTrailing(QString& name, auto isDropped) {
    while (!name.isEmpty() && isDropped(name.back()))
        name.chop(1);
}

// Cuts whole characters (never half of a surrogate pair) until the UTF-8
// form fits.
void fitBytes(QString& name, int maxBytes) {
    while (!name.isEmpty() && name.toUtf8().size() > maxBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
}

} // namespace

QString protocolFileName(const QString& Protok, int extensionBytes) {
    QString name = Protok;
    name.removeIf(isUnsafe);
    dropTrailing(name, [](QChar c) { return c == u'.' || c.isSpace(); });
    while (name.startsWith(u'-') || name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    // The match ignores surrounding blanks and case, so "nul.txt" or "COM1" gains a leading
    // underscore: "_nul.txt".
    if (isReservedName(name))
        name.prepend(u'_');
    fitBytes(name, maxFileNameBytes - extensionBytes);
    // Cutting can leave a full stop or blank at the end, so these are dropped again; a name left
    // empty, as from "...", becomes "Протокол".
    dropTrailing(name, [](QChar c) { return c == u'.' || c.isSpace(); });
    if (name.isEmpty())
        name = QStringLiteral("Протокол");
    return name;
}

} // namespace kx::results
