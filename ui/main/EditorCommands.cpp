#include "ui/main/CommandBindings.h"

namespace horalis {

CommandBindings EditorCommandBindings() {
    return {};
}

} // namespace horalis
