#pragma once
// A seam for tests: makes the file changes of this layer fail as a full disk or a denied
// permission would, so that every caller's handling of a failed write can be driven.
namespace horalis {

enum class FileFault {
    Off,   // every change runs normally
    Next,  // the next change fails, then Off again
    Every, // every change fails until Off
};

// Arms the seam: the changes then fail with the system error number `error` (ENOSPC, EACCES...).
void InjectFileFault(FileFault mode, int error);
// Lets the next `passing` changes run normally and makes the one after them fail with `error`
// (then Off again), so that a test can reach every step of a longer operation in turn.
void InjectFileFaultAfter(int passing, int error);
// Called by each file change of this layer before it touches the disk: true (and errno set to
// the armed error) when the change must fail.
bool TakeFileFault();

} // namespace horalis
