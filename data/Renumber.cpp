#include "data/Renumber.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace horalis {

void FormatRecordNumber(char (&number)[5], int position, int count) {
    char text[16];
    std::snprintf(text, sizeof text, count >= 100 ? "%03d" : "%02d", position + 1);
    // The field holds four characters; a fifth digit cannot be kept.
    std::memset(number, 0, sizeof number);
    std::memcpy(number, text, std::min<size_t>(std::strlen(text), sizeof number - 1));
}

} // namespace horalis
