#include "ui/main/CommandBindings.h"

namespace horalis {

CommandBindings DataCommandBindings() {
    return {};
}

} // namespace horalis
