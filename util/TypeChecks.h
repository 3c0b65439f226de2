#pragma once
// The check of a field's text against its value type.
#include <optional>
#include <string>
#include <string_view>

namespace horalis {

// The text (already trimmed, not empty) in its type's normal form, or nothing when the text
// is not a value of the type.
//   TEXT, NAMES and unknown codes: every text, unchanged.
//   NUMBER: digits only, unchanged ("0012" stays "0012").
//   INTEGER: an optional "+" or "-" and digits; rewritten as the whole number ("+007" gives
//            "7", "-0" gives "0"), digit for digit however long.
//   Codes 11 to 20: a decimal number with "." (see ParseDecimal), formatted by FormatNumber.
//   The rest, which no dialog of the program uses, as a user of such a field would expect:
//   EGN: ten digits whose last is the check digit of the others.
//   HEXINT: hexadecimal digits, in upper case.
//   TIME: h:mm or h:mm:ss on a 24-hour clock, written hh:mm:ss.
//   DATE: d.m.yyyy of a real calendar day, written dd.mm.yyyy.
//   YEARS: up to three digits, written without leading zeros.
//   IBAN: 15 to 34 letters and digits (blanks ignored), country letters, check digits that
//         pass the modulo-97 test; written in upper case without blanks.
std::optional<std::string> NormalFormOf(int type, std::string_view text);

} // namespace horalis
