#pragma once
// Windows-1251 bytes of records and files <-> the QString of widgets.
#include <QString>

#include <cstring>
#include <string>
#include <string_view>

namespace horalis {

QString FromCp1251(std::string_view bytes);
// A character with no Windows-1251 code becomes "?".
std::string ToCp1251(const QString& text);

// A fixed text field of a record: its bytes up to the first NUL.
template <size_t N> QString FieldText(const char (&field)[N]) {
    return FromCp1251(std::string_view(field, strnlen(field, N)));
}

} // namespace horalis
