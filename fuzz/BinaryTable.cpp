// The binary period-mask tables: any bytes are accepted or refused without reading outside
// them, and an accepted table written and read again gives the same records.
#include "data/DataFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace horalis;
    RecordTable<PeriodMaskRecord> table;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ParseBinaryTable(table, bytes)) {
        if (table.Count() != 0) std::abort(); // a refused file leaves the table empty
        return 0;
    }
    const std::string written = FormatBinaryTable(table);
    RecordTable<PeriodMaskRecord> back;
    if (!ParseBinaryTable(back, written) || back.Count() != table.Count()) std::abort();
    for (int i = 0; i < table.Count(); ++i)
        if (!SameBytes(back[i], table[i])) std::abort();
    if (FormatBinaryTable(back) != written) std::abort();
    return 0;
}
