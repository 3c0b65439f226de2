/*
 * Converts between Windows-1251 bytes and UTF-8 and maps letter case within the code page. Bytes
 * below 0x80 pass through unchanged both ways. The high half goes through kHighHalf, read by index
 * when decoding and searched linearly when encoding. Case mapping uses a distance of 0x20 for
 * ASCII and C0..FF and the kCasePairs list for the letters of 80..BF.
 */
#include "platform/Codec1251.h"

#include <cstdint>

namespace horalis {
namespace {

// Unicode code points of the bytes 80..FF (FFFD for the one unassigned byte, 98).
constexpr uint16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Three bytes at most are needed: the inputs are ASCII or kHighHalf entries, all below 0x10000.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char EncodeCodePoint(uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (int i = 0; i < 128; ++i)
        if (kHighHalf[i] == cp && cp != 0xFFFD) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Each high byte grows to 2 or 3 UTF-8 bytes; doubling is only a reservation hint.
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) AppendUtf8(out, c < 0x80 ? c : kHighHalf[c - 0x80]);
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // extra is the number of continuation bytes announced by the lead byte. A stray
        // continuation byte or a lead of F8 and above gives -1.
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        // All continuation bytes must lie inside the text; a sequence cut off at the end fails
        // here.
        bool ok = extra >= 0 && i + extra < text.size();
        // The lead byte keeps 7, 5, 4 or 3 payload bits. Example: D0 94 has extra 1, so cp = D0 &
        // 1F = 0x10, then (0x10 << 6) | 0x14 = 0x414.
        uint32_t cp = ok ? c & (0xFF >> (extra == 0 ? 1 : extra + 2)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms would smuggle ASCII (even a ";" or a NUL) past the checks.
        constexpr uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        // On failure only one byte is consumed and the next is examined anew, so a broken sequence
        // yields one "?" per byte. A valid four-byte character is consumed whole and becomes a
        // single "?" in EncodeCodePoint.
        if (!ok || cp < kSmallest[extra]) {
            out += '?';
            ++i;
            continue;
        }
        out += EncodeCodePoint(cp);
        i += extra + 1;
    }
    return out;
}

bool IsLatinLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsCyrillicLetter(unsigned char c) {
    // Only C0..FF and A8, B8 count. The other letters of 80..BF, though ToUpper1251 and
    // ToLower1251 map them, are not letters here.
    return c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

namespace {
// Upper/lower pairs of the letters of 80..BF (Serbian, Macedonian, Ukrainian, Belarusian);
// the letters C0..FF pair at a distance of 0x20.
constexpr unsigned char kCasePairs[][2] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};
} // namespace

unsigned char ToUpper1251(unsigned char c) {
    // Lowercase a-z and E0..FF move down by 0x20 (E0 -> C0). In 80..BF the byte is looked up as
    // the lower member of a pair; any other byte is returned unchanged.
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) return c - 0x20;
    if (c >= 0x80 && c < 0xC0)
        for (const auto& pair : kCasePairs)
            if (pair[1] == c) return pair[0];
    return c;
}

unsigned char ToLower1251(unsigned char c) {
    // The mirror of ToUpper1251: A-Z and C0..DF move up by 0x20, and in 80..BF the byte is looked
    // up as the upper member of a pair.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) return c + 0x20;
    if (c >= 0x80 && c < 0xC0)
        for (const auto& pair : kCasePairs)
            if (pair[0] == c) return pair[1];
    return c;
}

std::string ToUpper1251(std::string_view text) {
    std::string out(text);
    // The text is mapped byte by byte, so its length never changes.
    for (auto& c : out) c = static_cast<char>(ToUpper1251(static_cast<unsigned char>(c)));
    return out;
}

std::string ToLower1251(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(ToLower1251(static_cast<unsigned char>(c)));
    return out;
}

} // namespace horalis
