#pragma once
// The font of a view or print setting record.
#include "data/ConfigFiles.h"

#include <QFont>

namespace horalis {

// A family that is not installed is left to the system's font matching, which picks the closest
// installed one; a size of 0 keeps the default size.
QFont FontOf(const FontSetting& setting);

} // namespace horalis
