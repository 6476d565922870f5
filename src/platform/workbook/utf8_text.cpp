/*
 * Decodes one- and two-byte UTF-8 sequences straight into a QString sized to the byte count; at
 * the first longer or damaged sequence it drops that work and decodes all of the input with
 * QString::fromUtf8.
 */
#include "platform/workbook/utf8_text.h"

#include <QByteArrayView>

namespace kx::platform {

QString qStringOfUtf8(std::string_view utf8) {
    if (utf8.empty())
        return QString();
    const auto size = static_cast<qsizetype>(utf8.size());
    QString text(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = in + utf8.size();
    char16_t* const first = out;
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
        } else if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else {
            // Longer sequences and damaged bytes: Qt's own decoder, for its
            // handling of every case.
            return QString::fromUtf8(QByteArrayView(utf8.data(), size));
        }
    }
    // Each byte or pair gave one unit, so the string is cut to those written: "aé" is 3 bytes and
    // 2 units.
    text.resize(out - first);
    return text;
}

} // namespace kx::platform
