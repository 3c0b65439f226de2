/*
 * Converts between Windows-1251 bytes and QString by way of UTF-8 and the platform codec.
 */
#include "ui/base/Text1251.h"

#include "platform/Codec1251.h"

namespace horalis {

QString FromCp1251(std::string_view bytes) {
    return QString::fromStdString(Cp1251ToUtf8(bytes));
}

std::string ToCp1251(const QString& text) {
    return Utf8ToCp1251(text.toStdString());
}

} // namespace horalis
