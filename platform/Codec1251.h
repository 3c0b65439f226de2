#pragma once
// Windows-1251 text: conversion to and from UTF-8 at the user-interface and terminal boundary,
// and the letter classes and case mapping of the single-byte Cyrillic code page.
#include <string>
#include <string_view>

namespace horalis {

std::string Cp1251ToUtf8(std::string_view bytes);
// A character with no Windows-1251 code becomes "?"; malformed UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view text);

// Byte classes: Latin A-Z a-z, Cyrillic А-я (C0-FF) and Ё ё. The case mapping covers every
// letter pair of the code page (also Ђ ђ, Ў ў, Ґ ґ, Є є, І і, Ї ї, Ј ј, Љ љ, Њ њ, Ѕ ѕ ...).
bool IsLatinLetter(unsigned char c);
bool IsCyrillicLetter(unsigned char c);
inline bool IsLetter1251(unsigned char c) { return IsLatinLetter(c) || IsCyrillicLetter(c); }
unsigned char ToUpper1251(unsigned char c);
unsigned char ToLower1251(unsigned char c);
std::string ToUpper1251(std::string_view text);
std::string ToLower1251(std::string_view text);

} // namespace horalis
