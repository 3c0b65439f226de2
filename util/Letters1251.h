#pragma once
// The few Windows-1251 byte classes the utility library needs of its own (it does not build on
// the platform layer).
namespace horalis::letters1251 {

constexpr unsigned char kUpperYo = 0xA8; // Ё
constexpr unsigned char kLowerYo = 0xB8; // ё

// Latin A-Z a-z, Cyrillic А-я (C0-FF), Ё ё.
constexpr bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == kUpperYo ||
           c == kLowerYo;
}

constexpr bool IsLower(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c >= 0xE0 || c == kLowerYo;
}

constexpr unsigned char ToUpper(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) return static_cast<unsigned char>(c - 0x20);
    return c == kLowerYo ? kUpperYo : c;
}

// Weight of a byte in an alphabetical order that ignores case: Ё sorts right after Е.
constexpr int AlphabeticWeight(unsigned char c) {
    const unsigned char upper = ToUpper(c);
    return upper == kUpperYo ? 0xC5 * 2 + 1 : upper * 2;
}

} // namespace horalis::letters1251
