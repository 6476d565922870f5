#pragma once
// The line cipher of test files and the last-result file: a substitution over
// alfavit whose index is shifted by one amount per line (per-line mode) or by
// the next keystream value for every character (keystream mode). cript
// enciphers, encript deciphers; both keep the line's length.
#include <QByteArray>
#include <array>
#include <cstdint>

namespace kx::cipher {

inline constexpr int keystreamLast = 1500;
// Keystream values run from 0 to keystreamValues - 1.
inline constexpr int keystreamValues = 154;

// The shift of a line of the given length: length / 3 rounded, then brought
// to 154 or less by steps of 100.
int lineShift(qsizetype length);

// The keystream gamma for a test file whose options line has the given length
// (see docs/file-format.md for the generator, which every writer must share).
std::array<std::uint8_t, keystreamLast + 1> makeKeystream(qsizetype optionsLineLength);

class LineCipher {
public:
    // vid: false per-line mode, true keystream mode.
    QByteArray cript(QByteArrayView line, bool vid);
    QByteArray encript(QByteArrayView line, bool vid);
    // Deciphers into out, which has room for line.size() bytes and does not
    // overlap the line.
    void encriptInto(QByteArrayView line, bool vid, char* out);

    // Makes gamma for a file and sets nomer_gamma to 0.
    void startKeystream(qsizetype optionsLineLength);
    int nomer_gamma() const { return position; }
    const std::array<std::uint8_t, keystreamLast + 1>& gamma() const { return keystream; }

private:
    void decipherKeystream(QByteArrayView line, char* out);
    void decipherLine(QByteArrayView line, char* out) const;

    std::array<std::uint8_t, keystreamLast + 1> keystream{};
    // The keystream twice over, and one more: a position may run on by a
    // whole period before it is brought back into range.
    std::array<std::uint8_t, 2 * (keystreamLast + 1) + 1> doubled{};
    int position = 0;
};

} // namespace kx::cipher
