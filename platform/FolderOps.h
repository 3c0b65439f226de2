#pragma once
// Folder-level file operations: exclusive folder creation, whole-file copies, renames, removal
// of a folder tree, listing and the birth time of a folder. Every change consults the fault
// seam first, so that a test can make any single step fail; on a failure errno says why.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace horalis {

// Creates one folder; false (errno EEXIST) when anything of that name exists already, so two
// writers never share a folder.
bool CreateFolder(const std::string& path);

// Copies the bytes of source to the temporary file beside target, flushes them to disk, checks
// that the copy has the size of the source, and then replaces target atomically. A failure
// (errno EIO for a copy of the wrong size) leaves target as it was and no temporary file.
bool CopyFileAtomically(const std::string& source, const std::string& target);

// Renames a file or folder in one atomic step, replacing a file of the target's name.
bool RenamePath(const std::string& from, const std::string& to);

// Removes a folder and everything in it. Files go with DeleteFileRetrying; the removal stops at
// the first entry that cannot be removed, whose path is left in failedPath.
bool RemoveFolderTree(const std::string& path, std::string& failedPath);
// Removes an empty folder; true also when it does not exist.
bool RemoveEmptyFolder(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isFile = false; // a regular file, or a link to one
    bool isLink = false; // a symbolic link: removed as a link, never followed
};
// The entries of a folder without "." and ".." (nothing when it cannot be read), in no
// particular order.
std::vector<FolderEntry> ListFolder(const std::string& path);

// The size of a regular file; nothing when it is missing or not a regular file.
std::optional<uint64_t> FileSizeOf(const std::string& path);
// True when something of that name exists (file, folder, link, even a dangling one).
bool PathExists(const std::string& path);

struct FileTime {
    int64_t seconds = 0; // since 1970-01-01 UTC
    uint32_t nanoseconds = 0;
};
// The creation (birth) time the file system keeps for the path; nothing when it keeps none.
std::optional<FileTime> BirthTimeOf(const std::string& path);
// The last modification time; nothing when the path is missing.
std::optional<FileTime> ModificationTimeOf(const std::string& path);

} // namespace horalis
