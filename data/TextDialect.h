#pragma once
// The text dialect shared by every .csv file of the data folder: rows split at CR, fields
// separated by ";", forgiving whole numbers, trimmed texts cut at their limit, "RGB(r,g,b)"
// colours and letter lists.
#include "data/Records.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace horalis {

// Bytes 00-20 are blanks for the readers (control bytes, the space, CR and LF).
inline bool IsBlankByte(unsigned char c) {
    return c <= 0x20;
}

// Walks the rows of a file: blanks before a row are skipped, a row runs to the next CR or LF or
// the end of the bytes, so CR LF, LF and CR line ends read alike.
class RowSplitter {
public:
    explicit RowSplitter(std::string_view bytes) : bytes_(bytes) {}
    // The next row, or false at the end.
    bool Next(std::string_view& row);

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// Walks the fields of one row. A field runs to the next ";" or the end of the row; once the
// row is used up every further field is empty.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view row) : row_(row) {}
    std::string_view Next();
    // Whether the field returned last was ended by ";" (required after several identifiers).
    bool LastEndedBySeparator() const { return lastSeparated_; }

private:
    std::string_view row_;
    size_t pos_ = 0;
    bool lastSeparated_ = false;
};

// A whole number found in a field: the first run of decimal digits, anything before it
// ignored; "0x" or "0X" selects hexadecimal digits after it.
struct NumberScan {
    uint64_t value = 0;  // saturated at the largest uint64_t
    uint8_t lowByte = 0; // the value modulo 256, exact however long the run
    size_t start = 0;    // offset of the first digit
    size_t end = 0;      // offset just after the digits (0 when no digit was found)
    bool found = false;
};
// A field with no digit, or a run of 32 digits or more, reads 0. Without allowHex only decimal
// runs are taken ("0x2" is 0, then x, then 2).
NumberScan ScanNumber(std::string_view field, bool allowHex = true);
inline uint64_t ReadNumber(std::string_view field) {
    return ScanNumber(field).value;
}

// The number as a field of type T; a value too large for the field reads 0 rather than
// wrapping into some other, plausible value (an id of 70000 is refused, not taken as 4464).
template <class T> T ReadNumberAs(std::string_view field) {
    const uint64_t value = ReadNumber(field);
    return value > std::numeric_limits<T>::max() ? T(0) : static_cast<T>(value);
}
// A flag or small code: values above max read as 0.
inline uint8_t ReadLimited(std::string_view field, unsigned max) {
    const uint64_t value = ReadNumber(field);
    return value > max ? 0 : static_cast<uint8_t>(value);
}

// Leading and trailing bytes 00-20 removed (a zero byte ends the text), then cut at limit bytes
// (and any blanks the cut left at the end removed too, so stored texts never end in a blank).
std::string_view TrimmedText(std::string_view field, size_t limit);
// Stores the trimmed text with its terminating zero; the rest of the field is zero-filled.
template <size_t N> void ReadText(std::string_view field, char (&text)[N]) {
    const std::string_view value = TrimmedText(field, N - 1);
    size_t i = 0;
    for (; i < value.size(); ++i) text[i] = value[i];
    for (; i < N; ++i) text[i] = 0;
}
// The stored text up to its terminating zero (or the whole field when it has none).
template <size_t N> std::string_view StoredText(const char (&text)[N]) {
    size_t length = 0;
    while (length < N && text[length] != 0) ++length;
    return std::string_view(text, length);
}

// "RGB(r,g,b)" in any letter case, anywhere in the field; fallback when there is no "RGB" or
// fewer than two commas after it. Each part is taken modulo 256.
Colour ReadColour(std::string_view field, Colour fallback);

// Letter sets: every byte of the field is offered to the sorted set (AddLetter).
void ReadLetterSet(std::string_view field, uint8_t (&letters)[kLetterSetSize]);
// Combined groups keep the class letters of the first 63 bytes in the order they stand,
// lower-cased, at most 16.
void ReadLettersInOrder(std::string_view field, uint8_t (&letters)[kLetterSetSize]);

// Writers append to a line.
void AppendNumber(std::string& line, uint64_t value);
// The number, or nothing for 0 (columns written only when nonzero).
void AppendNonzero(std::string& line, uint64_t value);
// A stored text; a ";" (the separator) becomes "," and a CR or LF (row ends) a blank, so a text
// can never break the columns or the rows of its file. Every other byte is written as it is, so
// a text read from a file is written back unchanged.
void AppendText(std::string& line, std::string_view text);
template <size_t N> void AppendText(std::string& line, const char (&text)[N]) {
    AppendText(line, StoredText(text));
}
// "RGB(r,g,b)", or nothing when the colour equals the column's default.
void AppendColour(std::string& line, Colour colour, Colour fallback);
// ";" before every column but the first.
inline void AppendSeparator(std::string& line) {
    line += ';';
}

} // namespace horalis
