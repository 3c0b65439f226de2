/*
 * Reads and writes the semicolon-separated text rows of the data files. RowSplitter cuts the file
 * bytes into rows, FieldScanner cuts one row into fields, and the Read and Scan helpers turn each
 * field into a number, text, colour or letter set; the Append helpers build a line back column by
 * column. Numbers are read leniently: anything before the first digit is skipped, and a run of 32
 * or more digits reads 0 instead of wrapping. Written texts never contain a separator or a line
 * end, so a row read back splits into the same fields.
 */
#include "data/TextDialect.h"

#include "data/ClassLetters.h"

namespace horalis {
namespace {

constexpr size_t kLongestNumber = 31; // a run of 32 digits or more reads 0
constexpr size_t kOrderedLetterBytes = 63;

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Any base other than 16 reads decimal digits only.
int DigitValue(unsigned char c, unsigned base) {
    if (base == 16) return HexDigit(c);
    return IsDigit(c) ? c - '0' : -1;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Letter case is ignored; the offset of the first match is returned.
size_t FindRgb(std::string_view field) {
    for (size_t i = 0; i + 3 <= field.size(); ++i)
        if (AsciiLower(field[i]) == 'r' && AsciiLower(field[i + 1]) == 'g' &&
            AsciiLower(field[i + 2]) == 'b')
            return i;
    return std::string_view::npos;
}

// Digits are produced lowest first and copied out in reverse; 24 bytes hold the 20 digits of the
// largest uint64_t, and the do-while writes "0" for zero.
void AppendDecimal(std::string& line, uint64_t value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) line += digits[--n];
}

} // namespace

bool RowSplitter::Next(std::string_view& row) {
    while (pos_ < bytes_.size() && IsBlankByte(static_cast<unsigned char>(bytes_[pos_]))) ++pos_;
    if (pos_ >= bytes_.size()) return false;
    // CR LF, LF alone and CR alone all end a row: no field ever holds a line end, so a file
    // written by a Linux editor or a spreadsheet reads the same as one written here.
    size_t end = bytes_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = bytes_.size();
    row = bytes_.substr(pos_, end - pos_);
    // For CR LF the position lands on the LF, which the next call skips as a blank.
    pos_ = end + 1;
    return true;
}

std::string_view FieldScanner::Next() {
    // Example: "a;b;" yields "a", "b" and one empty field, then only empty fields, with the
    // separator flag false.
    if (pos_ > row_.size()) {
        lastSeparated_ = false;
        return {};
    }
    size_t end = row_.find(';', pos_);
    lastSeparated_ = end != std::string_view::npos;
    if (!lastSeparated_) end = row_.size();
    std::string_view field = row_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return field;
}

NumberScan ScanNumber(std::string_view field, bool allowHex) {
    NumberScan scan;
    size_t at = 0;
    while (at < field.size() && !IsDigit(static_cast<unsigned char>(field[at]))) ++at;
    if (at == field.size()) return scan;
    scan.found = true;
    scan.start = at;
    unsigned base = 10;
    // After "0x" with no hex digit following, the value is 0 but found is still true.
    if (allowHex && field[at] == '0' && at + 1 < field.size() &&
        (field[at + 1] == 'x' || field[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    uint64_t value = 0;
    unsigned low = 0;
    bool saturated = false;
    size_t digits = 0;
    for (; at < field.size(); ++at, ++digits) {
        const int digit = DigitValue(static_cast<unsigned char>(field[at]), base);
        if (digit < 0) break;
        // The low byte is kept apart, so colour parts stay exact even when the full value
        // saturates.
        low = (low * base + static_cast<unsigned>(digit)) & 0xFF;
        // value * base + digit exceeds the maximum exactly when value > (max - digit) / base.
        if (!saturated && value > (UINT64_MAX - static_cast<uint64_t>(digit)) / base)
            saturated = true;
        value = saturated ? UINT64_MAX : value * base + static_cast<uint64_t>(digit);
    }
    scan.end = at;
    // The digits after "0x" are what count; a longer run keeps found, start and end but reads 0.
    if (digits <= kLongestNumber) {
        scan.value = value;
        scan.lowByte = static_cast<uint8_t>(low);
    }
    return scan;
}

std::string_view TrimmedText(std::string_view field, size_t limit) {
    auto trimTail = [](std::string_view text) {
        while (!text.empty() && IsBlankByte(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        return text;
    };
    while (!field.empty() && IsBlankByte(static_cast<unsigned char>(field.front())))
        field.remove_prefix(1);
    // A stored text ends at its first zero byte; what follows could never be written back.
    field = trimTail(field.substr(0, field.find('\0')));
    // Example: with a limit of 5, "abcd efg" is cut to "abcd " and then trimmed to "abcd".
    if (field.size() > limit) field = trimTail(field.substr(0, limit));
    return field;
}

Colour ReadColour(std::string_view field, Colour fallback) {
    const size_t rgb = FindRgb(field);
    if (rgb == std::string_view::npos) return fallback;
    // Red is read from just after "RGB" up to the first comma; ScanNumber skips the "(".
    const size_t redStart = rgb + 3;
    const size_t firstComma = field.find(',', redStart);
    if (firstComma == std::string_view::npos) return fallback;
    const size_t secondComma = field.find(',', firstComma + 1);
    if (secondComma == std::string_view::npos) return fallback;
    const Colour red = ScanNumber(field.substr(redStart, firstComma - redStart)).lowByte;
    const Colour green =
        ScanNumber(field.substr(firstComma + 1, secondComma - firstComma - 1)).lowByte;
    // Blue runs to the end of the field; its scan stops at the ")".
    const Colour blue = ScanNumber(field.substr(secondComma + 1)).lowByte;
    // Example: "rgb(10,20,300)" gives blue 300 mod 256 = 44, so the colour is 10 | 20 << 8 | 44 <<
    // 16.
    return red | (green << 8) | (blue << 16);
}

void ReadLetterSet(std::string_view field, uint8_t (&letters)[kLetterSetSize]) {
    for (char c : field) AddLetter(letters, static_cast<uint8_t>(c));
}

void ReadLettersInOrder(std::string_view field, uint8_t (&letters)[kLetterSetSize]) {
    int count = 0;
    for (size_t i = 0; i < field.size() && i < kOrderedLetterBytes && count < kLetterSetSize; ++i) {
        const int index = LetterIndex(static_cast<uint8_t>(field[i]));
        // Bytes that are not class letters are skipped without using a place.
        if (index >= 0 && index < kClassLetters) letters[count++] = LetterAt(index);
    }
}

void AppendNumber(std::string& line, uint64_t value) {
    AppendDecimal(line, value);
}

void AppendNonzero(std::string& line, uint64_t value) {
    if (value != 0) AppendDecimal(line, value);
}

void AppendText(std::string& line, std::string_view text) {
    for (char c : text) {
        if (c == ';')
            c = ',';
        else if (c == '\r' || c == '\n')
            c = ' ';
        line += c;
    }
}

void AppendColour(std::string& line, Colour colour, Colour fallback) {
    // An empty column reads back as the fallback, so omitting the default keeps a round trip
    // exact.
    if (colour == fallback) return;
    line += "RGB(";
    AppendDecimal(line, colour & 0xFF);
    line += ',';
    AppendDecimal(line, (colour >> 8) & 0xFF);
    line += ',';
    AppendDecimal(line, (colour >> 16) & 0xFF);
    line += ')';
}

} // namespace horalis
