#pragma once
// The text fields of the records and configuration blocks: Windows-1251 bytes in a fixed-size
// char array, ended by a NUL byte unless the text fills the whole field.
#include <cstring>
#include <string>
#include <string_view>

namespace horalis {

// The text of a field, up to its NUL byte and never past the field.
template <size_t Size> std::string_view TextOf(const char (&field)[Size]) {
    return std::string_view(field, strnlen(field, Size));
}
template <size_t Size> std::string FixedText(const char (&field)[Size]) {
    return std::string(TextOf(field));
}

// Copies a text into a field, cut at Size - 1 bytes, the rest zero-filled.
template <size_t Size> void CopyText(char (&field)[Size], std::string_view text) {
    std::memset(field, 0, Size);
    std::memcpy(field, text.data(), text.size() < Size - 1 ? text.size() : Size - 1);
}

// Stores a text that fits with its NUL (at most Size - 1 bytes) and clears the rest of the
// field; a longer text leaves the field unchanged and gives false.
template <size_t Size> bool SetFixedText(char (&field)[Size], std::string_view text) {
    if (text.size() >= Size) return false;
    CopyText(field, text);
    return true;
}

} // namespace horalis
