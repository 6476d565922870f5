#include "core/text/codec.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

namespace kx::text {
namespace {

using UpperHalf = std::array<char16_t, 128>;

#if __has_include(<iconv.h>)
// The C library's own converter: asking it costs nothing at start, where the
// Unicode library behind QStringDecoder maps its data tables into the process.
// A byte the code page leaves unassigned (0x98) stands for its own code point,
// as the Unicode library has it.
bool fillFromIconv(UpperHalf& table) {
    const iconv_t converter = iconv_open("WCHAR_T", "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    for (int i = 0; i < 128; ++i) {
        char byte = static_cast<char>(128 + i);
        wchar_t unit = 0;
        char* in = &byte;
        size_t inLeft = 1;
        char* out = reinterpret_cast<char*>(&unit);
        size_t outLeft = sizeof unit;
        const bool converted =
            iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
            outLeft == 0 && unit > 0 && unit < 0x10000;
        table[i] = converted ? static_cast<char16_t>(unit) : static_cast<char16_t>(128 + i);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return true;
}
#endif

void fillFromQt(UpperHalf& table) {
    QByteArray bytes(128, '\0');
    for (int i = 0; i < 128; ++i)
        bytes[i] = static_cast<char>(128 + i);
    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(bytes);
    for (int i = 0; i < 128 && i < decoded.size(); ++i)
        table[i] = decoded.at(i).unicode();
}

// The upper half of Windows-1251 as Unicode; built once so the conversion of
// long files is a plain table lookup.
const UpperHalf& upperHalf() {
    static const UpperHalf table = [] {
        UpperHalf result{};
#if __has_include(<iconv.h>)
        if (fillFromIconv(result))
            return result;
#endif
        fillFromQt(result);
        return result;
    }();
    return table;
}

} // namespace

QString fromCp1251(QByteArrayView bytes) {
    const auto& table = upperHalf();
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte < 128 ? QChar(byte) : QChar(table[byte - 128]);
    }
    return result;
}

QByteArray toCp1251(QStringView text) {
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> map;
        const auto& table = upperHalf();
        for (int i = 0; i < 128; ++i)
            if (table[i] != 0xFFFD)
                map.insert(table[i], static_cast<char>(128 + i));
        return map;
    }();
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 128)
            result[i] = static_cast<char>(unit);
        else
            result[i] = reverse.value(unit, '?');
    }
    return result;
}

} // namespace kx::text
