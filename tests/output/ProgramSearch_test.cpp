// The search of the office programs: executables only, the names in order, depth first below
// the folders, folders whose names begin with "." skipped.
#include "output/ProgramSearch.h"

#include "OutputFixture.h"

#include <filesystem>
#include <fstream>

namespace horalis::testing {
namespace {

namespace fs = std::filesystem;

class ProgramSearchTest : public TempFolderTest {
protected:
    // This creates the file and its parent folders under the test folder and gives it a shell
    // header. The file is executable for its owner only when asked; otherwise it is only readable
    // and writable.
    std::string Make(const std::string& relative, bool executable) {
        const fs::path path = fs::path(Path(relative));
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return path.string();
    }
};

// The names are tried in the given order, so localc wins although soffice was made first. A
// non-executable file is not found, and from the root the copy in bin is found only when the last
// argument allows searching below.
TEST_F(ProgramSearchTest, FindsExecutablesByNameInOrder) {
    Make("bin/soffice", true);
    const std::string calc = Make("bin/localc", true);
    Make("other/gnumeric", false);
    const std::string root = Path("");
    EXPECT_EQ(FindProgram({"localc", "soffice"}, {Path("bin")}, false), calc);
    EXPECT_EQ(FindProgram({"gnumeric"}, {Path("other")}, false), "");
    EXPECT_EQ(FindProgram({"localc"}, {root}, false), "");
    EXPECT_EQ(FindProgram({"localc"}, {root}, true), calc);
}

// The missing folder is passed over and the copy under .hidden is never reached, so the search
// returns the one three folders deep, blank in its name included. A folder is not an executable
// file.
TEST_F(ProgramSearchTest, SkipsDotFoldersAndMissingFolders) {
    Make(".hidden/lowriter", true);
    const std::string deep = Make("opt/office 7/program/lowriter", true);
    EXPECT_EQ(FindProgram({"lowriter"}, {Path("missing"), Path("")}, true), deep);
    EXPECT_TRUE(IsExecutableFile(deep));
    EXPECT_FALSE(IsExecutableFile(Path("opt")));
}

TEST(OfficePrograms, KnownNamesAndFolders) {
    EXPECT_EQ(OfficeProgramNames(OfficeKind::Spreadsheet).front(), "localc");
    EXPECT_EQ(OfficeProgramNames(OfficeKind::WordProcessor).front(), "lowriter");
    const std::vector<std::string> folders = ProgramFolders();
    for (const char* folder : {"/usr/bin", "/opt", "/snap/bin", "/var/lib/flatpak/exports/bin"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
}

} // namespace
} // namespace horalis::testing
