#pragma once
// A program folder with a small data folder and settings files, and snapshots of what a user
// would call "the current state": every file of the program folder and of its "Data" folder
// with its bytes (variant folders and hidden entries left out).
#include "archive/VariantTransfer.h"
#include "platform/FaultSeam.h"
#include "platform/Files.h"
#include "platform/FolderOps.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace horalis::testing {

using FileBytes = std::map<std::string, std::string>;

// The regular files of one folder (not below it) with their bytes.
inline FileBytes FilesOf(const std::string& folder) {
    FileBytes files;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (entry.isFile) files[entry.name] = ReadWholeFile(JoinPath(folder, entry.name)).value_or("?");
    }
    return files;
}

// Program folder files as "name" and data files as "Data/name".
inline FileBytes CurrentState() {
    FileBytes state = FilesOf(ProgramFolder());
    for (const auto& [name, bytes] : FilesOf(DataFolder())) state["Data/" + name] = bytes;
    return state;
}

// The names of the variant folders, sorted.
inline std::vector<std::string> VariantFolders() {
    std::vector<std::string> names;
    for (const FolderEntry& entry : ListFolder(ProgramFolder())) {
        if (entry.isFolder && entry.name.rfind("Var_", 0) == 0) names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline VariantEntry Variant(int number, const std::string& description = "d") {
    VariantEntry entry;
    entry.number = number;
    entry.description = description;
    return entry;
}

class ArchiveTest : public ProgramFolderTest {
protected:
    ArchiveTest() : ProgramFolderTest("horalis-archive", true) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        WriteData("Subjects.csv", "id;name\r\n1;Math\r\n");
        WriteData("Classes.csv", "1001;a\r\n");
        WriteData("TeachersPreferences.bin", std::string(128, '\0') + "\x01\x02");
        WriteData("Horalis1.bin", std::string(4304, '\x07'));
        WriteProgram("School.cfg", std::string(64, '\x05'));
        WriteProgram("Horalis.cfg", std::string(160, '\x06'));
        WriteProgram("Naredba6.csv", "1;0;0;0;0\r\n");
    }
    void TearDown() override {
        InjectFileFault(FileFault::Off, 0);
        ProgramFolderTest::TearDown();
    }

    void WriteData(const std::string& name, const std::string& bytes) {
        WriteText(JoinPath(DataFolder(), name), bytes);
    }
    void WriteProgram(const std::string& name, const std::string& bytes) {
        WriteText(JoinPath(ProgramFolder(), name), bytes);
    }
    std::string InProgram(const std::string& name) const { return JoinPath(ProgramFolder(), name); }
};

} // namespace horalis::testing
