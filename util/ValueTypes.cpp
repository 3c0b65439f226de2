/*
 * Holds the table of value types and orders cell texts for sorting a grid. ValueTypes and
 * FindValueType both read the one constant table kValueTypes. CompareTyped handles empty texts
 * first, then picks a byte, numeric or alphabetic comparison by type code, with each result
 * reduced to -1, 0 or 1.
 */
#include "util/ValueTypes.h"

#include "util/Letters1251.h"
#include "util/NumberFormat.h"

#include <algorithm>

namespace horalis {
namespace {

// Descriptions in Windows-1251.
constexpr ValueTypeInfo kValueTypes[] = {
    {kTypeText, "TEXT", "\xCF\xF0\xEE\xE8\xE7\xE2\xEE\xEB\xE5\xED \xF2\xE5\xEA\xF1\xF2"},
    {kTypeInteger, "INTEGER", "\xD6\xFF\xEB\xEE \xF7\xE8\xF1\xEB\xEE"},
    {kTypeNumber, "NUMBER", "\xCD\xEE\xEC\xE5\xF0 \xF1 \xE2\xEE\xE4\xE5\xF9\xE8 \xED\xF3\xEB\xE8"},
    {kTypeDate, "DATE", "\xC4\xE0\xF2\xE0"},
    {kTypeTime, "TIME", "\xD7\xE0\xF1, \xEC\xE8\xED\xF3\xF2\xE8, \xF1\xE5\xEA\xF3\xED\xE4\xE8"},
    {kTypeCurrency, "CURRENCY", "\xCF\xE0\xF0\xE8\xF7\xED\xE0 \xF1\xF3\xEC\xE0"},
    {kTypeEgn, "EGN", "\xC5\xC3\xCD"},
    {kTypeIban, "IBAN", "IBAN"},
    {kTypeNames, "NAMES",
     "\xC8\xEC\xE5, \xEF\xF0\xE5\xE7\xE8\xEC\xE5, \xF4\xE0\xEC\xE8\xEB\xE8\xFF"},
    {kTypeYears, "YEARS", "\xC2\xFA\xE7\xF0\xE0\xF1\xF2, \xF1\xF2\xE0\xE6"},
    {kTypeFloat1, "FLOAT1",
     "\xD7\xE8\xF1\xEB\xEE \xF1 \xE5\xE4\xE8\xED \xE7\xED\xE0\xEA \xF1\xEB\xE5\xE4 "
     "\xF2\xEE\xF7\xEA\xE0\xF2\xE0"},
    {kTypeFloat3, "FLOAT3",
     "\xD7\xE8\xF1\xEB\xEE \xF1 \xF2\xF0\xE8 \xE7\xED\xE0\xEA\xE0 \xF1\xEB\xE5\xE4 "
     "\xF2\xEE\xF7\xEA\xE0\xF2\xE0"},
    {kTypeFloat4, "FLOAT4",
     "\xD7\xE8\xF1\xEB\xEE \xF1 \xF7\xE5\xF2\xE8\xF0\xE8 \xE7\xED\xE0\xEA\xE0 \xF1\xEB\xE5\xE4 "
     "\xF2\xEE\xF7\xEA\xE0\xF2\xE0"},
    {kTypeHexInt, "HEXINT",
     "\xD8\xE5\xF1\xF2\xED\xE0\xE4\xE5\xF1\xE5\xF2\xE8\xF7\xED\xEE \xF6\xFF\xEB\xEE "
     "\xF7\xE8\xF1\xEB\xEE"},
};

int Sign(int difference) {
    return (difference > 0) - (difference < 0);
}

int CompareBytes(std::string_view a, std::string_view b) {
    return Sign(a.compare(b));
}

// As a reader of the grid expects: case counts only between texts otherwise equal, and then
// the lower-case letter comes first.
int CompareAlphabetically(std::string_view a, std::string_view b) {
    using namespace letters1251;
    // Weights decide first over the common length, so case matters only when all those weights
    // tie.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int difference = AlphabeticWeight(static_cast<unsigned char>(a[i])) -
                               AlphabeticWeight(static_cast<unsigned char>(b[i]));
        if (difference != 0) return Sign(difference);
    }
    // Among texts of equal weight over their common part, the shorter comes first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At the same length and equal weights, the first differing byte decides: if a's byte is lower
    // case, a comes first.
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return IsLower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

int CompareNumbers(std::string_view a, std::string_view b) {
    // A text that does not start with a number reads as 0, so "abc" and "0" compare equal.
    const double x = LeadingNumber(a), y = LeadingNumber(b);
    return (x > y) - (x < y);
}

} // namespace

std::span<const ValueTypeInfo> ValueTypes() {
    return kValueTypes;
}

const ValueTypeInfo* FindValueType(int code) {
    // Linear search of the table; a code absent from it, such as 20, gives nullptr.
    for (const auto& type : kValueTypes)
        if (type.code == code) return &type;
    return nullptr;
}

int CompareTyped(int type, std::string_view a, std::string_view b, bool descending) {
    // With a empty and b not, 1 - 0 = 1, so a goes last; this is decided before the direction, so
    // empty texts stay at the end when descending.
    if (a.empty() || b.empty())
        return Sign(static_cast<int>(a.empty()) - static_cast<int>(b.empty()));
    int order;
    // Codes 1 to 5 include NAMES, EGN and NUMBER, so these compare as raw bytes.
    if (type >= 1 && type <= 5)
        order = CompareBytes(a, b);
    else if (IsNumericType(type))
        order = CompareNumbers(a, b);
    else
        order = CompareAlphabetically(a, b);
    return descending ? -order : order;
}

} // namespace horalis
