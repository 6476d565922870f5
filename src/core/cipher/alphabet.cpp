#include "core/cipher/alphabet.h"

#include <string_view>

namespace kx::cipher {
namespace {

// Digits, Latin letters, Russian letters without Ё/ё (Windows-1251 0xC0-0xFF),
// the blank and 29 punctuation marks. "@" sits far above entry 79 because the
// last-result file draws its filler from entries 1 to 79.
std::array<unsigned char, alphabetSize> composeAlphabet() {
    std::array<unsigned char, alphabetSize> table{};
    int next = 0;
    auto add = [&](unsigned char c) { table[next++] = c; };
    for (unsigned char c = '0'; c <= '9'; ++c)
        add(c);
    for (unsigned char c = 'A'; c <= 'Z'; ++c)
        add(c);
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        add(c);
    for (int c = 0xC0; c <= 0xFF; ++c)
        add(static_cast<unsigned char>(c));
    constexpr std::string_view punctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]_{|}";
    for (char c : punctuation)
        add(static_cast<unsigned char>(c));
    return table;
}

} // namespace

const std::array<unsigned char, alphabetSize>& alfavit() {
    static const auto table = composeAlphabet();
    return table;
}

const std::array<std::int16_t, 256>& alphabetIndex() {
    static const auto index = [] {
        std::array<std::int16_t, 256> map{};
        map.fill(-1);
        const auto& letters = alfavit();
        for (int i = 0; i < alphabetSize; ++i)
            map[letters[i]] = static_cast<std::int16_t>(i);
        return map;
    }();
    return index;
}

} // namespace kx::cipher
