#include "data/DayPattern.h"

#include "data/ArrangementSettings.h"

#include <algorithm>
#include <functional>

namespace horalis {
namespace {
int CeilDiv(int a, int b) {
    return a / b + (a % b != 0);
}
} // namespace

int MakeDayPattern(int hours, int days, int kind, DayPattern& pattern) {
    pattern.fill(0);
    if (hours <= 0 || days <= 0) return 0;
    // A pattern has room for six days; more would leave hours out of it.
    days = std::min(days, static_cast<int>(pattern.size()));
    // Once, twice and three times a week are even spreads over fewer days.
    if (kind == BlockingOnceWeekly) days = 1;
    if (kind == BlockingTwiceWeekly) days = std::min(days, 2);
    if (kind == BlockingThriceWeekly) days = std::min(days, 3);
    if (kind != BlockingOneDouble && kind != BlockingDoubles) kind = BlockingEven;

    int count = 0;
    for (int left = days; hours > 0 && left > 0; --left) {
        int block = CeilDiv(hours, left);
        if (kind == BlockingDoubles) block = 2;
        if (kind == BlockingOneDouble) {
            const bool hasDouble =
                std::any_of(pattern.begin(), pattern.begin() + count, [](int b) { return b > 1; });
            block = hasDouble ? 1 : 2;
        }
        block = std::min(block, hours);
        // Fit rule: the remaining days must be able to take the remaining hours.
        block = std::max(block, CeilDiv(hours, left));
        pattern[count++] = block;
        hours -= block;
    }
    std::sort(pattern.begin(), pattern.end(), std::greater<int>());
    return count;
}

} // namespace horalis
