#include "ui/app/Screens.h"

namespace horalis {

void PhotographArchiveWindows(TFMain&, const QString&) {}

} // namespace horalis
