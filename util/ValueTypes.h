#pragma once
// The value types a text field can have. Callers pass the code; the name and the description
// are the library's own texts (Windows-1251).
#include <span>
#include <string_view>

namespace horalis {

enum ValueTypeCode : int {
    kTypeText = 0,
    kTypeNames = 1,
    kTypeEgn = 2,
    kTypeNumber = 5,
    kTypeHexInt = 9,
    kTypeInteger = 10,
    kTypeFloat1 = 11,
    kTypeCurrency = 12,
    kTypeFloat3 = 13,
    kTypeFloat4 = 14,
    kTypeTime = 21,
    kTypeDate = 31,
    kTypeYears = 33,
    kTypeIban = 50,
};

// Codes 10 to 20 hold numbers: 10 + the count of decimals, 20 the exponent form.
constexpr int kFirstNumericType = 10;
constexpr int kLastNumericType = 20;
constexpr bool IsNumericType(int type) {
    return type >= kFirstNumericType && type <= kLastNumericType;
}

struct ValueTypeInfo {
    int code;
    std::string_view name;
    std::string_view description;
};

// Every value type, in the library's order.
std::span<const ValueTypeInfo> ValueTypes();
// The type of a code; nullptr for a code that is no value type.
const ValueTypeInfo* FindValueType(int code);

// Orders two cell texts of a column of the type, for sorting a grid: -1 when a comes first,
// 0 when they are equal, 1 when b comes first. An empty text comes after every other one and
// two empty texts are equal, whatever the direction. Codes 1 to 5 compare byte by byte, codes
// 10 to 20 by the number at the start of each text (LeadingNumber), TEXT and the other codes
// alphabetically. Descending reverses the order of the non-empty texts.
int CompareTyped(int type, std::string_view a, std::string_view b, bool descending);

} // namespace horalis
