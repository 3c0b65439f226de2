#include "util/NumberFormat.h"

#include "util/ValueTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace horalis {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// For a number out of a double's range: whether it is too large (rather than too small),
// from the place of its first non-zero digit and its exponent.
bool IsTooLarge(std::string_view number) {
    long place = 0; // digits before the point, less the zeros after it before the first digit
    bool seenPoint = false, seenDigit = false;
    size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.')
            seenPoint = true;
        else if (c >= '1' && c <= '9')
            seenDigit = true;
        if (!IsDigit(c)) continue;
        if (!seenPoint && seenDigit)
            ++place;
        else if (seenPoint && !seenDigit)
            --place;
    }
    long exponent = 0;
    if (i < number.size()) {
        const bool negative = i + 1 < number.size() && number[i + 1] == '-';
        for (++i; i < number.size(); ++i)
            if (IsDigit(number[i])) exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return place + exponent > 0;
}

// Length of the decimal number at the start of the text (0 when there is none); with
// withExponent an exponent part ("e+03") belongs to it.
size_t DecimalLength(std::string_view text, bool withExponent) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    } else if (i < text.size() && text[i] == '.' && digits > 0) {
        ++i; // "5." is five
    }
    if (digits == 0) return 0;
    if (withExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// A number too large for a double reads as an infinity, one too small as 0 (from_chars
// would leave both 0).
double ReadDecimal(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (error == std::errc::result_out_of_range && IsTooLarge(number))
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

} // namespace

std::string FormatNumber(int type, double value) {
    char buffer[512];
    std::to_chars_result result;
    char* end = buffer + sizeof buffer;
    if (type >= kFirstNumericType && type < kLastNumericType)
        result = std::to_chars(buffer, end, value, std::chars_format::fixed, type - 10);
    else if (type == kLastNumericType)
        result = std::to_chars(buffer, end, value, std::chars_format::scientific, 6);
    else // codes that hold no number: the shortest text that reads back as the value
        result = std::to_chars(buffer, end, value);
    std::string text(buffer, result.ptr);
    // A negative value that rounds to zero would show "-0".
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("-0.", 0) >= text.find_first_of("eE"))
        text.erase(0, 1);
    return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
    const size_t length = DecimalLength(text, false);
    if (length == 0 || length != text.size()) return std::nullopt;
    return ReadDecimal(text);
}

double LeadingNumber(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    return ReadDecimal(text.substr(0, DecimalLength(text, true)));
}

} // namespace horalis
