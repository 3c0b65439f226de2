/*
 * Converts a stored font record, with its Windows-1251 name, size and bold and italic flags, into
 * a QFont.
 */
#include "ui/output/SettingFont.h"

#include "data/FixedText.h"
#include "ui/base/Text1251.h"

namespace horalis {

QFont FontOf(const FontSetting& setting) {
    QFont font(FromCp1251(FixedText(setting.name)));
    if (setting.size > 0) font.setPointSize(setting.size);
    font.setBold(setting.bold != 0);
    font.setItalic(setting.italic != 0);
    return font;
}

} // namespace horalis
