#pragma once
// Files with the retries of the data and configuration writers, and atomic replacement:
// a target is always either its old or its new content, never missing.
#include "platform/WriteResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace horalis {

// The largest file the readers take in. The largest real table (every teacher of a big school
// with all its rows) is well under 2 MB, a full timetable under 1 MB; a file beyond this bound
// is damaged or foreign and is refused before a byte of it is read.
constexpr uint64_t kLargestReadableFile = 64ull << 20;

enum class FileReadStatus {
    Read,       // the whole file was read
    Missing,    // there is no file (nor a link) at the path
    Unreadable, // a folder, FIFO, device, a link to none of these or to nothing, locked for
                // 10 seconds, or a failed or short read
    TooLarge,   // larger than the bound; nothing was read
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes; // only with Read
    uint64_t size = 0; // the file's size for Read and TooLarge
};

// The whole file with its status. A link is followed when its target is a regular file.
FileReadResult ReadFileChecked(const std::string& path, uint64_t maxBytes = kLargestReadableFile,
                               unsigned pauseMs = 200);
// What ReadFileChecked would give, without reading the bytes (the size is known).
FileReadResult ProbeFile(const std::string& path, uint64_t maxBytes = kLargestReadableFile,
                         unsigned pauseMs = 200);

// The whole file, or nothing when ReadFileChecked gives anything but Read.
std::optional<std::string> ReadWholeFile(const std::string& path, unsigned pauseMs = 200);

// At most maxBytes from the start of the file (fewer when the file is shorter); nothing when it
// cannot be read (retried as ReadWholeFile).
std::optional<std::string> ReadFilePrefix(const std::string& path, size_t maxBytes,
                                          unsigned pauseMs = 200);

// The temporary file beside a target: the same name with the extension "tmp"
// ("Data/Subjects.csv" gives "Data/Subjects.tmp"; a name without extension, or a hidden name
// such as ".x", gets ".tmp" added; "a.tmp" gives "a.tmp.tmp": no file is its own temporary).
std::string TemporaryPathFor(const std::string& target);

// Moves the temporary file onto the target in one atomic step (rename over it). Retries for up
// to 10 seconds (100 ms pauses); when it still fails the temporary file is removed and the
// target stays as it was.
[[nodiscard]] WriteResult ReplaceFile(const std::string& temporaryPath, const std::string& target);

// Writes bytes to the temporary file beside the target (an old one is removed first), flushes it
// to disk and replaces the target with it. A failure leaves the target untouched and removes the
// temporary file. The new file is writable (a read-only target does not stay read-only).
[[nodiscard]] WriteResult WriteFileAtomically(const std::string& target, std::string_view bytes);

// Keeps the present content of a file under another name, replacing what that name held: a
// second hard link when the file system allows one (instant, and safe for a file of any size,
// since the writers replace a file by renaming a new one over it), else a copy written
// atomically. A failure, with copyPath unchanged, when neither can be made.
[[nodiscard]] WriteResult PreserveFileAs(const std::string& path, const std::string& copyPath);

// Deletes a file; success also when it does not exist. Clears the read-only attribute and
// retries every 100 ms for up to 10 seconds.
[[nodiscard]] WriteResult DeleteFileRetrying(const std::string& path);

// Appends bytes at the end of an existing file (retrying up to 10 s with pauses of pauseMs
// while it exists but cannot be opened). Empty text writes nothing and succeeds; a missing file
// fails.
[[nodiscard]] WriteResult AppendToExistingFile(const std::string& path, std::string_view bytes,
                                               unsigned pauseMs = 50);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates the folder and its parents; success when it exists afterwards.
[[nodiscard]] WriteResult MakeFolders(const std::string& path);
// Read-only attribute: the owner's write permission bit.
bool IsReadOnly(const std::string& path);
bool SetReadOnly(const std::string& path, bool readOnly);
// Clears the read-only attribute of every file below the folder, subfolders included; entries
// whose name begins with "." are skipped.
void ClearReadOnlyBelow(const std::string& folder);
// Joins two path parts with a single "/".
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace horalis
