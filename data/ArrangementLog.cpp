/*
 * Builds the log's path in the program folder and writes the log through the platform file
 * helpers. Create replaces the log atomically with empty content, and Append adds to the existing
 * file.
 */
#include "data/ArrangementLog.h"

#include "data/ConfigFiles.h"
#include "platform/Files.h"

namespace horalis {

std::string ArrangementLog::Path(const std::string& folder) {
    return ProgramFilePath(folder, kFileName);
}

WriteResult ArrangementLog::Create(const std::string& folder) {
    return WriteFileAtomically(Path(folder), {});
}

WriteResult ArrangementLog::Append(std::string_view text, const std::string& folder) {
    return AppendToExistingFile(Path(folder), text, 50);
}

WriteResult ArrangementLog::AppendLine(std::string_view line, const std::string& folder) {
    if (line.empty()) return {};
    std::string text(line);
    text += "\r\n";
    return Append(text, folder);
}

} // namespace horalis
