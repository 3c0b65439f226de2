/*
 * Checks a field's text against its value type and returns the text in that type's normal form.
 * NormalFormOf sends the text by type code to one form function, and each returns either the
 * rewritten text or nothing, so a caller learns both whether the text is valid and how to store
 * it. The form functions share small helpers: AllDigits, WithoutLeadingZeros, SplitAt with
 * SmallNumber for the colon and dot forms, and TwoDigits to pad their parts. Decimal codes go
 * through ParseDecimal and FormatNumber.
 */
#include "util/TypeChecks.h"

#include "util/Letters1251.h"
#include "util/NumberFormat.h"
#include "util/ValueTypes.h"

#include <cmath>

namespace horalis {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!IsDigit(c)) return false;
    // Checked after the loop so that an empty text is refused: a lone sign or an empty part of a
    // time never counts as a number.
    return !text.empty();
}

std::string WithoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    // A text of zeros only, such as "000", keeps a single "0".
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

std::optional<std::string> IntegerForm(std::string_view text) {
    // The sign is noted before it is cut off; text is never empty here because NormalFormOf
    // refuses empty texts.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    if (!AllDigits(text)) return std::nullopt;
    std::string number = WithoutLeadingZeros(text);
    // Zero gets no sign, so "-000" gives "0"; the digits stay a string, so the number's length has
    // no limit.
    if (negative && number != "0") number.insert(0, 1, '-');
    return number;
}

std::optional<std::string> DecimalForm(int type, std::string_view text) {
    const auto value = ParseDecimal(text);
    // A value that is not finite is refused, so FormatNumber only ever gets finite values.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return FormatNumber(type, *value);
}

// Bulgarian personal number: the weighted sum of the first nine digits modulo 11 (10 counts
// as 0) is the tenth digit.
std::optional<std::string> EgnForm(std::string_view text) {
    static constexpr int kWeights[9] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    if (text.size() != 10 || !AllDigits(text)) return std::nullopt;
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (text[i] - '0') * kWeights[i];
    // A remainder of 10 counts as 0: a sum of 43 gives 43 % 11 = 10, then 10 % 10 = 0, so the
    // tenth digit must be 0.
    if (sum % 11 % 10 != text[9] - '0') return std::nullopt;
    return std::string(text);
}

std::optional<std::string> HexForm(std::string_view text) {
    std::string upper;
    for (char c : text) {
        // Each byte passes through letters1251::ToUpper first, so only its result has to be a
        // digit or A to F.
        const char u = static_cast<char>(letters1251::ToUpper(static_cast<unsigned char>(c)));
        if (!IsDigit(u) && (u < 'A' || u > 'F')) return std::nullopt;
        upper += u;
    }
    return upper;
}

// The value of 1..maxDigits digits; -1 for anything else.
int SmallNumber(std::string_view digits, size_t maxDigits) {
    // An empty or over-long part gives -1, which every caller's range check refuses; at most four
    // digits keeps the value well within int.
    if (digits.size() > maxDigits || !AllDigits(digits)) return -1;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The text cut at each separator into at most three parts; the count of parts, or -1.
int SplitAt(std::string_view text, char separator, std::string_view (&parts)[3]) {
    int count = 0;
    for (;;) {
        // A fourth part is caught only after three were stored: "1:2:3:4" gives -1, while "12:30"
        // gives 2.
        if (count == 3) return -1;
        const size_t end = text.find(separator);
        parts[count++] = text.substr(0, end);
        if (end == std::string_view::npos) return count;
        text.remove_prefix(end + 1);
    }
}

// Assumes a value from 0 to 99; callers pass only values they have already range-checked.
std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::optional<std::string> TimeForm(std::string_view text) {
    std::string_view parts[3];
    const int count = SplitAt(text, ':', parts);
    if (count < 2) return std::nullopt;
    const int hours = SmallNumber(parts[0], 2), minutes = SmallNumber(parts[1], 2);
    // Missing seconds count as 0, so "7:05" gives "07:05:00".
    const int seconds = count == 3 ? SmallNumber(parts[2], 2) : 0;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return std::nullopt;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<std::string> DateForm(std::string_view text) {
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string_view parts[3];
    // The year must have exactly four digits and is written back as typed.
    if (SplitAt(text, '.', parts) != 3 || parts[2].size() != 4) return std::nullopt;
    const int day = SmallNumber(parts[0], 2), month = SmallNumber(parts[1], 2);
    const int year = SmallNumber(parts[2], 4);
    if (year < 1 || month < 1 || month > 12) return std::nullopt;
    // February gains a day in leap years: "29.2.2024" gives "29.02.2024", while "29.2.2023" gives
    // nothing.
    const int days = kDaysIn[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day < 1 || day > days) return std::nullopt;
    return TwoDigits(day) + "." + TwoDigits(month) + "." + std::string(parts[2]);
}

std::optional<std::string> YearsForm(std::string_view text) {
    if (text.size() > 3 || !AllDigits(text)) return std::nullopt;
    return WithoutLeadingZeros(text);
}

std::optional<std::string> IbanForm(std::string_view text) {
    std::string iban;
    for (char c : text) {
        if (c == ' ') continue;
        const char u = static_cast<char>(letters1251::ToUpper(static_cast<unsigned char>(c)));
        if (!IsDigit(u) && (u < 'A' || u > 'Z')) return std::nullopt;
        iban += u;
    }
    if (iban.size() < 15 || iban.size() > 34) return std::nullopt;
    if (!(iban[0] >= 'A' && iban[1] >= 'A' && IsDigit(iban[2]) && IsDigit(iban[3])))
        return std::nullopt;
    // The country and check digits move to the end; letters count as 10..35.
    int remainder = 0;
    for (size_t i = 0; i < iban.size(); ++i) {
        // Index i + 4 wraps around, reading from the fifth character and then the first four,
        // without building the moved string.
        const char c = iban[(i + 4) % iban.size()];
        // Keeping the remainder below 97 at each step avoids overflow. A letter adds two digits:
        // remainder 5 followed by B (11) gives 511 % 97 = 26.
        remainder = IsDigit(c) ? (remainder * 10 + (c - '0')) % 97
                               : (remainder * 100 + (c - 'A' + 10)) % 97;
    }
    if (remainder != 1) return std::nullopt;
    return iban;
}

} // namespace

std::optional<std::string> NormalFormOf(int type, std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Codes 11 to 20 go to DecimalForm before the switch, including codes with no named constant;
    // INTEGER is kept out so that it is rewritten digit by digit.
    if (IsNumericType(type) && type != kTypeInteger) return DecimalForm(type, text);
    switch (type) {
    case kTypeNumber:
        if (!AllDigits(text)) return std::nullopt;
        return std::string(text);
    case kTypeInteger:
        return IntegerForm(text);
    case kTypeEgn:
        return EgnForm(text);
    case kTypeHexInt:
        return HexForm(text);
    case kTypeTime:
        return TimeForm(text);
    case kTypeDate:
        return DateForm(text);
    case kTypeYears:
        return YearsForm(text);
    case kTypeIban:
        return IbanForm(text);
    default: // TEXT, NAMES and codes of no type
        return std::string(text);
    }
}

} // namespace horalis
