#include "ui/main/CommandBindings.h"

namespace horalis {

CommandBindings ArrangeCommandBindings() {
    return {};
}

} // namespace horalis
