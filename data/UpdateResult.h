#pragma once
// The outcome of an update operation of the school data.

namespace horalis {

enum class UpdateResult {
    Failed,    // the record is not in its table, or its new key is refused
    Unchanged, // the stored record already had these bytes; nothing was written
    Changed,   // stored and written
};

} // namespace horalis
