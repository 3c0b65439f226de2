#pragma once
// What the configuration records need from the system: the screen, the printers, the fonts.
#include "data/ConfigFiles.h"

#include <QFont>
#include <QSize>

namespace horalis {

// The size of the primary screen in pixels.
QSize ScreenSize();
// The screen size and the default printer, for the defaults of the configuration records.
ConfigEnvironment CurrentConfigEnvironment();
// The printer of Printer.cfg checked against the installed printers: one that is not installed
// gives way to the default printer; the page record then takes that printer's paper size
// (21000 x 29700 when it cannot be asked) and each margin is raised to the printer's minimum.
void CheckConfiguredPrinter();

} // namespace horalis
