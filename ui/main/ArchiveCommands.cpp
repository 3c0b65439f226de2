#include "ui/main/CommandBindings.h"

namespace horalis {

CommandBindings ArchiveCommandBindings() {
    return {};
}

} // namespace horalis
