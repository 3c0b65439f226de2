#include "ui/app/Screens.h"

namespace horalis {

void PhotographEditorWindows(TFMain&, const QString&) {}

} // namespace horalis
