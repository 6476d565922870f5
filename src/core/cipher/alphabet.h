#pragma once
// The cipher alphabet alfavit: 156 distinct Windows-1251 characters, and the
// exchange character that stands for its last symbol in enciphered text.
#include <array>
#include <cstdint>

namespace kx::cipher {

inline constexpr int alphabetSize = 156;
inline constexpr int lastSymbol = 155;
// "¤" in Windows-1251; not in the alphabet.
inline constexpr unsigned char exchangeCharacter = 0xA4;

// Entry i of alfavit as a Windows-1251 byte.
const std::array<unsigned char, alphabetSize>& alfavit();

// Direct byte-to-index map: the alphabet index of a byte, or -1 outside it.
const std::array<std::int16_t, 256>& alphabetIndex();

} // namespace kx::cipher
