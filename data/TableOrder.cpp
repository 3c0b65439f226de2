#include "data/TableOrder.h"

namespace horalis {

int NumberValue(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0 && *p <= 0x20) ++p;
    int value = 0;
    // Number fields hold at most four characters; the bound only guards a wider text.
    for (; *p >= '0' && *p <= '9' && value < 100000000; ++p) value = value * 10 + (*p - '0');
    return value;
}

int CompareText(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

int CompareNumberValue(const char* a, const char* b) {
    const int x = NumberValue(a);
    const int y = NumberValue(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace horalis
