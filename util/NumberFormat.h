#pragma once
// Numbers shown in fields and cells, and numbers read from the start of a text.
#include <optional>
#include <string>
#include <string_view>

namespace horalis {

// Codes 10 to 19: the value with as many decimals as the code exceeds 10 ("%.0f" .. "%.9f");
// code 20: the exponent form ("%e"). Always with a "." whatever the process locale, and
// never "-0": a value that rounds to zero shows without a sign.
std::string FormatNumber(int type, double value);

// A whole text that is a decimal number: an optional "+" or "-", digits, and optionally a "."
// followed by digits (at least one digit in all). Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);

// The decimal number at the start of a text (after leading blanks), as ParseDecimal reads it
// and with an exponent part if one follows (cells of code 20 hold "1.500000e+03"); 0 when the
// text does not start with a number ("12 ч." gives 12, "abc" gives 0).
double LeadingNumber(std::string_view text);

} // namespace horalis
