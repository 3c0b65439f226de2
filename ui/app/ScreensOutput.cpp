#include "ui/app/Screens.h"

namespace horalis {

void PhotographOutputWindows(TFMain&, const QString&) {}

} // namespace horalis
