#pragma once
// The arrangement log "Horalis.log" in the program folder: Windows-1251 text with CR LF line
// ends and no header, listing unplaced lessons and missing rooms. It is created empty at the
// start of every arrangement attempt and of the room distribution; lines are only appended.
#include "platform/WriteResult.h"

#include <string>
#include <string_view>

namespace horalis {

struct ArrangementLog {
    static constexpr const char* kFileName = "Horalis.log";

    // "Horalis.log" of the folder; the program folder when folder is empty.
    static std::string Path(const std::string& folder = "");
    // Creates the log empty, truncating an existing one.
    [[nodiscard]] static WriteResult Create(const std::string& folder = "");
    // Appends Windows-1251 text as it is at the end of the existing log (retrying every 50 ms
    // for up to 10 seconds while it exists but cannot be opened). An empty text writes nothing
    // and succeeds; a log that does not exist fails.
    [[nodiscard]] static WriteResult Append(std::string_view text, const std::string& folder = "");
    // Appends one line followed by CR LF; an empty line writes nothing.
    [[nodiscard]] static WriteResult AppendLine(std::string_view line,
                                                const std::string& folder = "");
};

} // namespace horalis
