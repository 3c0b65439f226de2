/*
 * Gives the afternoon's first period from the arrangement settings, falling back to 8.
 */
#include "data/AfternoonStart.h"

#include "data/ArrangementSettings.h"

namespace horalis {

int AfternoonStartPeriod() {
    const int start = Settings().AfternoonFirstPeriod;
    return start >= 7 && start <= 9 ? start : 8;
}

} // namespace horalis
