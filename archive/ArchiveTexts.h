#pragma once
// The texts of the archive in Windows-1251: the messages after storing, restoring and deleting a
// variant, shared by the windows and the batch companion. Paths appear as the file system spells
// them, converted from UTF-8.
#include "archive/VariantTransfer.h"

#include <string>
#include <vector>

namespace horalis {

enum class ArchiveAction { Store, Restore, Delete };

// "Текущите данни са записани" / "успешно в папката" / the folder.
std::vector<std::string> StoredLines(const std::string& folder);
// "Данните са копирани успешно." and the folder that keeps the state the restore replaced.
std::vector<std::string> RestoredLines(const std::string& safetyFolder);
// What failed, on which file and why (up to five lines); nothing for a success.
std::vector<std::string> ArchiveFailureLines(ArchiveAction action, const ArchiveOutcome& outcome);
// The reason of a system error number in words ("Няма достатъчно място на диска.").
std::string FileErrorText(int error);
// "Няма записани данни.": the archive holds no variant.
std::string NoVariantsText();

} // namespace horalis
