#pragma once
// The file work of the installer: listing, copying and moving files with replacement, choosing
// the temporary folder and removing it again, and where each unpacked file belongs.
#include <string>
#include <string_view>
#include <vector>

namespace horalis::setup {

// True when name ends with "." followed by extension, compared without regard to case.
bool HasExtension(std::string_view name, std::string_view extension);

// Names of the plain files of a folder, sorted; only those with the given extension when it is
// not empty; names beginning with "." are left out when skipHidden is set.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension = {},
                                   bool skipHidden = false);
// Names of the subfolders of a folder (links are not followed), sorted.
std::vector<std::string> ListFolders(const std::string& folder);

// Writes every byte to an open file, going on after interruptions.
bool WriteAllBytes(int fd, const char* data, size_t size);

// Copies a file onto target through a temporary file beside it, so that the target holds either
// its old or its new content; the source's execute permission is kept.
bool CopyFileReplacing(const std::string& source, const std::string& target);
// Moves a file onto target, replacing it; across file systems it is copied and then deleted.
bool MoveFileReplacing(const std::string& source, const std::string& target);
// Copies every file below source into the same places below target, creating the folders.
// A file that cannot be copied is skipped; false when any was.
bool CopyFolderContent(const std::string& source, const std::string& target);
// Deletes the files of a folder (with retries), its subfolders the same way, and after a pause
// of pauseMs the folder itself. Links are deleted, never followed. True when the folder is gone.
bool RemoveFolderTree(const std::string& folder, unsigned pauseMs);

// "<target>/Temp<n>" with the first n from 1 for which nothing of that name exists.
std::string NextTemporaryFolder(const std::string& target);

// The subfolders of the target folder, created in this order.
inline constexpr const char* kDataFolder = "Data";
inline constexpr const char* kBlanksFolder = "Blanks";
inline constexpr const char* kBillFolder = "Bill_files";

// Where an unpacked file of the given name goes: the "Data", "Blanks" or "Bill_files" subfolder,
// or the target folder itself (returned as "").
std::string SubfolderFor(std::string_view name);
// A data file of the product: kept as it is when the product is installed over an old copy.
bool IsDataFile(std::string_view name);

} // namespace horalis::setup
