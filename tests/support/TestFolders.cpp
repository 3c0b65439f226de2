/*
 * Implements the test folder helpers with POSIX mkdtemp and std::filesystem. TempFolder makes a
 * unique folder when built and, on destruction, makes everything writable and removes it. The text
 * helpers read and write whole files in binary mode, and FilesBelow snapshots a tree through
 * ReadText. The demo school paths are built from HORALIS_SOURCE_DIR, a macro the build has to
 * define.
 */
#include "TestFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace horalis::testing {

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp rewrites the six X's in place, so it needs a writable NUL-terminated copy;
    // "horalis-test" gives "/tmp/horalis-test-" plus six characters. On failure path_ stays empty.
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // Folders a test made read-only must become writable again to be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The error_code overloads keep a destructor from throwing when an entry cannot be changed or
    // removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void WriteText(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields an empty map instead of throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::string path = entry.path().string();
        files[path] = entry.is_regular_file() ? ReadText(path) : "<dir>";
    }
    return files;
}

std::string DemoSchoolPath(const std::string& part) {
    const std::string school = std::string(HORALIS_SOURCE_DIR) + "/examples/demo-school";
    return part.empty() ? school : school + "/" + part;
}

void CopyDemoSchool(const std::string& folder, const std::string& part) {
    // Copying into an existing folder adds the demo files to it; with no overwrite option, an
    // existing file of the same name makes the copy throw.
    std::filesystem::copy(DemoSchoolPath(part), folder, std::filesystem::copy_options::recursive);
}

} // namespace horalis::testing
