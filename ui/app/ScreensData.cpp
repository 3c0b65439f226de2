#include "ui/app/Screens.h"

namespace horalis {

void PhotographDataWindows(TFMain&, const QString&) {}

} // namespace horalis
