#pragma once
// Storing the current state as a variant, giving a variant back, and deleting one. Each runs
// whole or leaves things as they were, and says which step failed on which file and why.
#include "archive/Variants.h"

#include <string>
#include <vector>

namespace horalis {

enum class ArchiveStep {
    Done,
    FolderExists,     // store: the variant's folder exists already
    CreateFolder,     // a folder could not be created
    WriteDescription, // Description.txt could not be written
    CopyFile,         // a file could not be copied (EIO: the copy's size differs from the source)
    FolderMissing,    // restore, delete: the variant's folder does not exist
    StoreCurrent,     // restore: the current state could not be stored first (nothing replaced)
    MoveIntoPlace,    // restore: a file could not be moved into place (the old files were put back)
    PutBack,          // restore: after a failed move an old file could not be put back
    RemoveFile,       // delete: a file or folder could not be removed
};

struct ArchiveOutcome {
    ArchiveStep step = ArchiveStep::Done;
    std::string path; // the file or folder that failed
    int error = 0;    // the system error number
    // Store: the new variant's folder. Restore: the folder holding the state it replaced.
    std::string folder;
    bool leftover = false; // a failed store could not remove its half-made folder
    bool Ok() const { return step == ArchiveStep::Done; }
};

// The names of the files a variant carries from the data folder: its regular files ending in
// ".csv" or ".bin" (any letter case) with names longer than 4 characters, sorted. Naredba6.csv
// belongs to the program folder and is never one of them.
std::vector<std::string> ArchivedDataFiles(const std::string& folder);
// School.cfg, Horalis.cfg and Naredba6.csv: the program folder's files a variant carries.
const std::vector<std::string>& ArchivedSettingsFiles();

// Creates the folder of the entry's number, writes its Description.txt and copies the data
// folder's files and the settings files into it. On any failure the half-made folder is removed
// and nothing is stored.
ArchiveOutcome StoreVariant(const VariantEntry& entry);

// The description of the variant a restore stores first ("Автоматичен запис преди
// възстановяване на Var_%04d", Windows-1251).
std::string SafetyVariantDescription(const VariantEntry& restored);

// Gives the variant back: first the current state is stored as a new variant (outcome.folder);
// then the variant's files are copied beside the data and checked; then they take the places of
// the current files by atomic renames, and data files the variant does not have are removed, so
// that the data folder's .csv and .bin files are exactly the variant's. A settings file missing
// from the variant is removed from the program folder. A failure before the last move leaves
// every current file as it was.
ArchiveOutcome RestoreVariant(const VariantEntry& entry);

// Removes the variant's folder with everything in it. Description.txt goes last, so that a
// deletion stopped halfway still leaves a described variant.
ArchiveOutcome DeleteVariant(const VariantEntry& entry);

} // namespace horalis
