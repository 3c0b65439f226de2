#include "ui/main/CommandBindings.h"

namespace horalis {

CommandBindings OutputCommandBindings() {
    return {};
}

} // namespace horalis
