#pragma once
// Windows-1251 bytes of the UTF-8 literals of the tests: ASCII, А-я, Ё and ё (the utility
// library and its tests do without the platform's converter).
#include <string>
#include <string_view>

namespace horalis::test {

inline std::string W(std::string_view utf8) {
    std::string bytes;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80 || i + 1 == utf8.size()) {
            bytes += static_cast<char>(c);
            continue;
        }
        const unsigned cp = (c & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        if (cp >= 0x410 && cp <= 0x44F)
            bytes += static_cast<char>(cp - 0x410 + 0xC0);
        else if (cp == 0x401)
            bytes += '\xA8';
        else if (cp == 0x451)
            bytes += '\xB8';
        else
            bytes += '?';
    }
    return bytes;
}

} // namespace horalis::test
