#include "platform/Codec1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iconv.h>

namespace horalis {
namespace {

constexpr unsigned char kUnassigned = 0x98;

std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

// The code point of a short UTF-8 text holding one character.
uint32_t CodePoint(const std::string& utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1) return p[0];
    if (utf8.size() == 2) return (p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    return (p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
}

TEST(Codec1251, EveryAssignedByteSurvivesTheRoundTrip) {
    for (int b = 1; b < 256; ++b) {
        if (b == kUnassigned) continue;
        const std::string utf8 = Cp1251ToUtf8(Byte(b));
        EXPECT_EQ(Utf8ToCp1251(utf8), Byte(b)) << "byte " << b;
    }
}

TEST(Codec1251, TheUnassignedByteBecomesTheReplacementCharacterAndThenAQuestionMark) {
    EXPECT_EQ(Cp1251ToUtf8(Byte(kUnassigned)), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(Byte(kUnassigned))), "?");
}

// The system's own conversion tables serve as an independent witness of ours.
TEST(Codec1251, AgreesWithTheSystemConverterOnEveryAssignedByte) {
    iconv_t cd = ::iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1251 converter installed";
    for (int b = 1; b < 256; ++b) {
        if (b == kUnassigned) continue;
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
        EXPECT_EQ(Cp1251ToUtf8(Byte(b)), std::string(out, outPtr)) << "byte " << b;
    }
    ::iconv_close(cd);
}

TEST(Codec1251, ConvertsBulgarianWords) {
    EXPECT_EQ(Utf8ToCp1251("Химия"), "\xD5\xE8\xEC\xE8\xFF");
    EXPECT_EQ(Cp1251ToUtf8("\xD5\xE8\xEC\xE8\xFF"), "Химия");
    EXPECT_EQ(Utf8ToCp1251("10 а; №5 „x“ – €"), "10 \xE0; \xB9"
                                                "5 \x84x\x93 \x96 \x88");
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Codec1251, WhatHasNoCodeBecomesOneQuestionMarkPerCharacter) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"ä", "?"},              // Latin letter outside the code page
        {"日本", "??"},          // three-byte characters
        {"a😀b", "a?b"},          // a four-byte character
        {"\xED\xA0\x80", "?"},   // an encoded surrogate
        {"\x80x", "?x"},         // a lone continuation byte
        {"x\xD0", "x?"},         // a sequence cut off by the end
        {"\xD0x", "?x"},         // a sequence broken by an ASCII byte
        {"\xC0\xBB", "??"},      // an overlong ";" must not pass as a ";"
        {"\xE0\x80\x80", "???"}, // an overlong NUL
        {"\xFF", "?"},           // never valid in UTF-8
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
}

TEST(Codec1251, CaseMappingOfBulgarianAndLatinText) {
    EXPECT_EQ(ToUpper1251(Utf8ToCp1251("Химия и ёж, abc 10а")),
              Utf8ToCp1251("ХИМИЯ И ЁЖ, ABC 10А"));
    EXPECT_EQ(ToLower1251(Utf8ToCp1251("ХИМИЯ И ЁЖ, ABC 10А")),
              Utf8ToCp1251("химия и ёж, abc 10а"));
    EXPECT_EQ(ToUpper1251(Utf8ToCp1251("абвгдежзийклмнопрстуфхцчшщъьюя")),
              Utf8ToCp1251("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ"));
}

// Upper case of a Cyrillic code point as Unicode has it (а..я, ѐ..џ, ґ); others stay.
uint32_t UnicodeUpper(uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;
    if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;
    if (cp == 0x0491) return 0x0490;
    return cp;
}

TEST(Codec1251, CaseMappingOfEveryByteFollowsUnicode) {
    for (int b = 1; b < 256; ++b) {
        if (b == kUnassigned) continue;
        const uint32_t cp = CodePoint(Cp1251ToUtf8(Byte(b)));
        const uint32_t upper =
            CodePoint(Cp1251ToUtf8(Byte(ToUpper1251(static_cast<unsigned char>(b)))));
        EXPECT_EQ(upper, UnicodeUpper(cp)) << "byte " << b;
        const unsigned char up = ToUpper1251(static_cast<unsigned char>(b));
        if (up != b)
            EXPECT_EQ(ToLower1251(up), b) << "byte " << b;
        else
            EXPECT_EQ(ToUpper1251(ToLower1251(static_cast<unsigned char>(b))), b) << "byte " << b;
    }
}

TEST(Codec1251, LetterClasses) {
    for (int b = 0; b < 256; ++b) {
        const unsigned char c = static_cast<unsigned char>(b);
        EXPECT_EQ(IsLatinLetter(c), (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) << b;
        EXPECT_EQ(IsCyrillicLetter(c), b >= 0xC0 || b == 0xA8 || b == 0xB8) << b;
        EXPECT_EQ(IsLetter1251(c), IsLatinLetter(c) || IsCyrillicLetter(c)) << b;
    }
}

} // namespace
} // namespace horalis
