#include "core/cipher/line_cipher.h"

#include "core/cipher/alphabet.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kx::cipher {
namespace {

constexpr int wrap = 155;

std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Deciphering in keystream mode as tables: plain[s * 256 + c] is the plain
// byte of c under keystream value s; advances[c] is 1 when c moves the
// keystream on. A byte that does not move it deciphers the same in every row.
struct KeystreamTables {
    std::array<unsigned char, keystreamValues * 256> plain{};
    std::array<unsigned char, 256> advances{};
};

KeystreamTables makeKeystreamTables() {
    const auto& letters = alfavit();
    const auto& index = alphabetIndex();
    KeystreamTables tables;
    for (int c = 0; c < 256; ++c) {
        const int j = index[c];
        const bool advances = c != exchangeCharacter && j >= 0;
        tables.advances[c] = advances ? 1 : 0;
        for (int s = 0; s < keystreamValues; ++s) {
            int k = j - s;
            k += (k < 0) ? wrap : 0;
            const int fixed = c == exchangeCharacter ? letters[lastSymbol] : c;
            tables.plain[s * 256 + c] = static_cast<unsigned char>(advances ? letters[k] : fixed);
        }
    }
    return tables;
}

const KeystreamTables& keystreamTables() {
    static const KeystreamTables tables = makeKeystreamTables();
    return tables;
}

#if defined(__SSE2__)
// Whether all 16 bytes move the keystream on, tested without a table: the
// alphabet is the blank to "}" but for "^" and "`", and 0xC0 to 0xFF (see
// alphabet.cpp). The exchange character 0xA4 lies outside both.
bool allAdvance(__m128i bytes) {
    const auto splat = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
    const __m128i offset = _mm_sub_epi8(bytes, splat(' '));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(offset, splat('}' - ' ')), offset);
    const __m128i gaps =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, splat('^')), _mm_cmpeq_epi8(bytes, splat('`')));
    const __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(bytes, splat(0xC0)), bytes);
    const __m128i in = _mm_or_si128(_mm_andnot_si128(gaps, low), high);
    return _mm_movemask_epi8(in) == 0xFFFF;
}
#endif

} // namespace

int lineShift(qsizetype length) {
    // length / 3 never falls halfway, so integer rounding is exact.
    auto shift = static_cast<int>((length + 1) / 3);
    while (shift > 154)
        shift -= 100;
    return shift;
}

std::array<std::uint8_t, keystreamLast + 1> makeKeystream(qsizetype optionsLineLength) {
    std::array<std::uint8_t, keystreamLast + 1> result{};
    for (int i = 0; i <= keystreamLast; ++i) {
        const std::uint64_t seed = (static_cast<std::uint64_t>(optionsLineLength) << 16) +
                                   static_cast<std::uint64_t>(i) + 0x9E3779B97F4A7C15ULL;
        result[i] = static_cast<std::uint8_t>(mix64(seed) % keystreamValues);
    }
    return result;
}

void LineCipher::startKeystream(qsizetype optionsLineLength) {
    keystream = makeKeystream(optionsLineLength);
    for (std::size_t i = 0; i < doubled.size(); ++i)
        doubled[i] = keystream[i % keystream.size()];
    position = 0;
}

QByteArray LineCipher::cript(QByteArrayView line, bool vid) {
    const auto& letters = alfavit();
    const auto& index = alphabetIndex();
    const int shift = lineShift(line.size());
    QByteArray result(line.size(), Qt::Uninitialized);
    char* out = result.data();
    const qsizetype last = line.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const auto c = static_cast<unsigned char>(line[last - i]);
        const int j = index[c];
        if (j == lastSymbol) {
            out[i] = static_cast<char>(exchangeCharacter);
        } else if (j < 0) {
            out[i] = static_cast<char>(c);
        } else {
            int step = shift;
            if (vid) {
                position = position >= keystreamLast ? 0 : position + 1;
                step = keystream[position];
            }
            int k = j + step;
            if (k >= alphabetSize)
                k -= wrap;
            out[i] = static_cast<char>(letters[k]);
        }
    }
    return result;
}

QByteArray LineCipher::encript(QByteArrayView line, bool vid) {
    QByteArray result(line.size(), Qt::Uninitialized);
    encriptInto(line, vid, result.data());
    return result;
}

void LineCipher::encriptInto(QByteArrayView line, bool vid, char* out) {
    if (vid)
        decipherKeystream(line, out);
    else
        decipherLine(line, out);
}

void LineCipher::decipherLine(QByteArrayView line, char* out) const {
    const auto& letters = alfavit();
    const auto& index = alphabetIndex();
    const int shift = lineShift(line.size());
    const qsizetype last = line.size() - 1;
    const auto* in = reinterpret_cast<const unsigned char*>(line.data());
    for (qsizetype i = 0; i <= last; ++i) {
        const unsigned char c = in[i];
        const int j = index[c];
        unsigned char plain;
        if (c == exchangeCharacter) {
            plain = letters[lastSymbol];
        } else if (j < 0) {
            plain = c;
        } else if (j == 0 && shift > 0) {
            // Only a shifted line can hold index 0 as an enciphered "last symbol";
            // in one-character lines (shift 0) index 0 stands for itself.
            plain = letters[lastSymbol];
        } else {
            int k = j - shift;
            k += (k < 0) ? wrap : 0;
            plain = letters[k];
        }
        out[last - i] = static_cast<char>(plain);
    }
}

// One table lookup per byte: the position runs on unchecked within a period
// of the keystream (the doubled keystream covers it) and is brought back
// into range once per period. Where sixteen bytes in a row all move the
// keystream on, their keystream values are the next sixteen entries, read at
// once and paired with the bytes as table indices; other bytes go one by one.
// The line is written back to front.
void LineCipher::decipherKeystream(QByteArrayView line, char* out) {
    const KeystreamTables& tables = keystreamTables();
    const unsigned char* plain = tables.plain.data();
    const qsizetype size = line.size();
    if (size == 0)
        return;
    const auto* in = reinterpret_cast<const unsigned char*>(line.data());
    char* const last = out + size - 1;
    int q = position;
    const auto plainOf = [&tables, plain, &q, this](unsigned c) {
        q += tables.advances[c];
        return plain[doubled[q] * 256u + c];
    };
    for (qsizetype i = 0; i < size;) {
        const qsizetype periodEnd = std::min(size, i + keystreamLast + 1);
#if defined(__SSE2__)
        for (; i + 16 <= periodEnd; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (!allAdvance(bytes)) {
                for (int k = 0; k < 16; ++k)
                    last[-(i + k)] = static_cast<char>(plainOf(in[i + k]));
                continue;
            }
            // q + 16 stays within the period's reach of the doubled keystream.
            const __m128i steps =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(doubled.data() + q + 1));
            alignas(16) std::array<std::uint16_t, 16> index;
            _mm_store_si128(reinterpret_cast<__m128i*>(index.data()),
                            _mm_unpacklo_epi8(bytes, steps));
            _mm_store_si128(reinterpret_cast<__m128i*>(index.data() + 8),
                            _mm_unpackhi_epi8(bytes, steps));
            char* to = last - i;
            // Unrolled: the loop's own counting cost as much as the lookups.
#pragma GCC unroll 16
            for (int k = 0; k < 16; ++k)
                to[-k] = static_cast<char>(plain[index[k]]);
            q += 16;
        }
#endif
        for (; i < periodEnd; ++i)
            last[-i] = static_cast<char>(plainOf(in[i]));
        if (q > keystreamLast)
            q -= keystreamLast + 1;
    }
    position = q;
}

} // namespace kx::cipher
