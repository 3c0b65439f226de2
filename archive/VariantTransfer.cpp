#include "archive/VariantTransfer.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/FolderOps.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace horalis {
namespace {

constexpr const char* kRegulationHoursFile = "Naredba6.csv";
// Where a restore gathers the variant's files (new/) and the current ones (old/) before any
// move: beside the data, on the same file system, hidden from the list of variants.
constexpr const char* kRestoreFolder = ".restore";

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ToLower1251(static_cast<unsigned char>(x)) ==
                      ToLower1251(static_cast<unsigned char>(y));
           });
}

bool IsArchivedDataName(const std::string& name) {
    if (name.size() <= 4) return false;
    const std::string_view extension = std::string_view(name).substr(name.size() - 4);
    if (!SameNameIgnoringCase(extension, ".csv") && !SameNameIgnoringCase(extension, ".bin"))
        return false;
    return !SameNameIgnoringCase(name, kRegulationHoursFile);
}

ArchiveOutcome Failed(ArchiveStep step, const std::string& path, int error) {
    ArchiveOutcome outcome;
    outcome.step = step;
    outcome.path = path;
    outcome.error = error;
    return outcome;
}

// Copies source to target and checks that the copy has the size of the source.
bool CopyChecked(const std::string& source, const std::string& target) {
    if (!CopyFileAtomically(source, target)) return false;
    if (FileSizeOf(source) != FileSizeOf(target)) {
        errno = EIO;
        return false;
    }
    return true;
}

// One file a restore puts in place: the staged copy of the variant's file takes the target's
// place, or (no staged copy) the target is removed. The backup is a copy of the target as it
// was, used to put it back when a later move fails.
struct Placement {
    std::string target;
    std::string staged; // empty: the variant has no such file
    std::string backup; // empty: there was no such file
    bool done = false;
};

void AddPlacements(std::vector<Placement>& plan, const std::string& variant,
                   const std::string& live, const std::vector<std::string>& names,
                   const std::string& staging) {
    for (const std::string& name : names) {
        Placement placement;
        placement.target = JoinPath(live, name);
        if (FileExists(JoinPath(variant, name)))
            placement.staged = JoinPath(JoinPath(staging, "new"), name);
        if (FileExists(placement.target))
            placement.backup = JoinPath(JoinPath(staging, "old"), name);
        if (!placement.staged.empty() || !placement.backup.empty()) plan.push_back(placement);
    }
}

std::vector<std::string> UnionOf(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

std::string FileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Gathers the variant's files and copies of the current ones in the staging folder; nothing
// current changes here.
ArchiveOutcome StageRestore(const std::vector<Placement>& plan, const std::string& variant,
                            const std::string& staging) {
    std::string failed;
    if (PathExists(staging) && !RemoveFolderTree(staging, failed))
        return Failed(ArchiveStep::CreateFolder, failed, errno);
    for (const std::string& folder :
         {staging, JoinPath(staging, "new"), JoinPath(staging, "old")}) {
        if (!CreateFolder(folder)) return Failed(ArchiveStep::CreateFolder, folder, errno);
    }
    for (const Placement& placement : plan) {
        if (!placement.staged.empty()) {
            const std::string source = JoinPath(variant, FileNameOf(placement.staged));
            if (!CopyChecked(source, placement.staged))
                return Failed(ArchiveStep::CopyFile, source, errno);
        }
        if (!placement.backup.empty() && !CopyChecked(placement.target, placement.backup))
            return Failed(ArchiveStep::CopyFile, placement.target, errno);
    }
    if (!MakeFolders(DataFolder())) return Failed(ArchiveStep::CreateFolder, DataFolder(), errno);
    return {};
}

// Puts back every file a failed restore had already replaced or removed; the first file that
// cannot be put back is reported.
ArchiveOutcome PutBack(std::vector<Placement>& plan, ArchiveOutcome failure) {
    for (Placement& placement : plan) {
        if (!placement.done) continue;
        const bool back = placement.backup.empty() ? static_cast<bool>(DeleteFileRetrying(placement.target))
                                                   : RenamePath(placement.backup, placement.target);
        if (!back && failure.step != ArchiveStep::PutBack) {
            failure.step = ArchiveStep::PutBack;
            failure.path = placement.target;
            failure.error = errno;
        }
    }
    return failure;
}

} // namespace

std::vector<std::string> ArchivedDataFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (entry.isFile && IsArchivedDataName(entry.name)) names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string>& ArchivedSettingsFiles() {
    static const std::vector<std::string> names = {kSchoolFile, kArrangementSettingsFile,
                                                   kRegulationHoursFile};
    return names;
}

ArchiveOutcome StoreVariant(const VariantEntry& entry) {
    const std::string folder = VariantFolderPath(entry);
    if (PathExists(folder)) return Failed(ArchiveStep::FolderExists, folder, EEXIST);
    if (!CreateFolder(folder)) {
        const int error = errno;
        return Failed(error == EEXIST ? ArchiveStep::FolderExists : ArchiveStep::CreateFolder,
                      folder, error);
    }
    ArchiveOutcome outcome;
    if (const WriteResult written = WriteVariantDescription(folder, entry.description); !written)
        outcome = Failed(ArchiveStep::WriteDescription, written.Path(), written.Error());
    auto copyFrom = [&](const std::string& from, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (!outcome.Ok()) return;
            const std::string source = JoinPath(from, name);
            // A settings file the program folder does not have is simply not in the variant.
            if (!FileExists(source)) continue;
            if (!CopyChecked(source, JoinPath(folder, name)))
                outcome = Failed(ArchiveStep::CopyFile, source, errno);
        }
    };
    copyFrom(DataFolder(), ArchivedDataFiles(DataFolder()));
    copyFrom(ProgramFolder(), ArchivedSettingsFiles());
    if (!outcome.Ok()) {
        std::string failed;
        outcome.leftover = !RemoveFolderTree(folder, failed);
        return outcome;
    }
    outcome.folder = folder;
    return outcome;
}

std::string SafetyVariantDescription(const VariantEntry& restored) {
    const std::string name =
        restored.folder.empty() ? VariantFolderName(restored.number) : restored.folder;
    return Utf8ToCp1251("Автоматичен запис преди възстановяване на ") + name;
}

ArchiveOutcome RestoreVariant(const VariantEntry& entry) {
    const std::string variant = VariantFolderPath(entry);
    if (!FolderExists(variant)) return Failed(ArchiveStep::FolderMissing, variant, ENOENT);

    VariantEntry safety;
    safety.number = NextVariantNumber();
    safety.description = SafetyVariantDescription(entry);
    ArchiveOutcome stored = StoreVariant(safety);
    if (!stored.Ok()) {
        stored.step = ArchiveStep::StoreCurrent;
        return stored;
    }

    const std::string staging = JoinPath(ProgramFolder(), kRestoreFolder);
    std::vector<Placement> plan;
    AddPlacements(plan, variant, DataFolder(),
                  UnionOf(ArchivedDataFiles(variant), ArchivedDataFiles(DataFolder())), staging);
    AddPlacements(plan, variant, ProgramFolder(), ArchivedSettingsFiles(), staging);

    ArchiveOutcome outcome = StageRestore(plan, variant, staging);
    for (Placement& placement : plan) {
        if (!outcome.Ok()) break;
        placement.done = placement.staged.empty() ? static_cast<bool>(DeleteFileRetrying(placement.target))
                                                  : RenamePath(placement.staged, placement.target);
        if (!placement.done) {
            outcome = PutBack(plan, Failed(ArchiveStep::MoveIntoPlace, placement.target, errno));
        }
    }
    std::string ignored;
    // A staging folder that stays behind is harmless: it is hidden, and the next restore
    // clears it first.
    RemoveFolderTree(staging, ignored);
    // When nothing was replaced the state just stored is the current one still: the extra
    // variant would only puzzle. After a failed put-back it is the way back, and stays.
    if (!outcome.Ok() && outcome.step != ArchiveStep::PutBack) {
        DeleteVariant(safety);
        return outcome;
    }
    outcome.folder = stored.folder;
    return outcome;
}

ArchiveOutcome DeleteVariant(const VariantEntry& entry) {
    const std::string folder = VariantFolderPath(entry);
    if (!FolderExists(folder)) return Failed(ArchiveStep::FolderMissing, folder, ENOENT);
    std::string failed;
    for (const FolderEntry& item : ListFolder(folder)) {
        if (item.name == kVariantDescriptionFile) continue;
        const std::string path = JoinPath(folder, item.name);
        const bool removed = item.isFolder && !item.isLink ? RemoveFolderTree(path, failed)
                                                           : static_cast<bool>(DeleteFileRetrying(path));
        if (!removed) return Failed(ArchiveStep::RemoveFile, failed.empty() ? path : failed, errno);
    }
    const std::string description = JoinPath(folder, kVariantDescriptionFile);
    if (!DeleteFileRetrying(description))
        return Failed(ArchiveStep::RemoveFile, description, errno);
    if (!RemoveEmptyFolder(folder)) return Failed(ArchiveStep::RemoveFile, folder, errno);
    return {};
}

} // namespace horalis
