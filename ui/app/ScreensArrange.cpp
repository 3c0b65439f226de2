#include "ui/app/Screens.h"

namespace horalis {

void PhotographArrangeWindows(TFMain&, const QString&) {}

} // namespace horalis
