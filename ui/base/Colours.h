#pragma once
// Colours of the records (0x00BBGGRR, red in the lowest byte) <-> QColor.
#include <QColor>

#include <cstdint>

namespace horalis {

inline QColor ToQColor(uint32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline uint32_t FromQColor(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

} // namespace horalis
