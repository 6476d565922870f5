#include "core/text/codec.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace kx::text {
namespace {

// The upper half of Windows-1251 as Unicode; built once from the converter so
// the conversion of long files is a plain table lookup.
const std::array<char16_t, 128>& upperHalf() {
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> result{};
        QByteArray bytes(128, '\0');
        for (int i = 0; i < 128; ++i)
            bytes[i] = static_cast<char>(128 + i);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder.decode(bytes);
        for (int i = 0; i < 128 && i < decoded.size(); ++i)
            result[i] = decoded.at(i).unicode();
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
