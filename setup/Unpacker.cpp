/*
 * Unpacks a zip archive into a folder through libzip. UnpackAll opens the archive and has Collect
 * check and normalise every entry name with EntryPathInFolder before WriteEntry writes anything. A
 * single refused name fails the whole archive with nothing written. Every failure goes through
 * Fail, which stores a FormatUnpackMessage text that LastMessage returns. CreateUnpacker hands out
 * the component made by the factory set with SetUnpackerFactory when that factory is non-empty,
 * and the zip one otherwise.
 */
#include "setup/Unpacker.h"

#include "platform/Files.h"
#include "setup/InstallFiles.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace horalis::setup {
namespace {

// A function-local static, built on first use and shared by SetUnpackerFactory and CreateUnpacker.
UnpackerFactory& Factory() {
    static UnpackerFactory factory;
    return factory;
}

// The folder flag comes from the raw entry name ending in "/" or "\", not from the normalised
// path.
struct Entry {
    zip_uint64_t index;
    std::string path; // relative to the unpacking folder
    bool folder;
};

class ZipUnpacker final : public Unpacker {
public:
    bool UnpackAll(const std::string& archive, const std::string& folder) override;
    std::string LastMessage() const override { return lastMessage_; }

private:
    // Returns false so that callers can write "return Fail(...)" and record the message in the
    // same step.
    bool Fail(int code, std::string_view text) {
        lastMessage_ = FormatUnpackMessage(code, text);
        return false;
    }
    bool Fail(zip_error_t* error) {
        return Fail(zip_error_code_zip(error), zip_error_strerror(error));
    }
    bool Collect(zip_t* zip, std::vector<Entry>& entries);
    bool WriteEntry(zip_t* zip, const Entry& entry, const std::string& target);

    std::string lastMessage_;
};

// For Unix archives the upper 16 bits of the external attributes hold the file mode. For example,
// mode 0100755 shifted down and masked with 0111 is non-zero, so the entry is executable. An
// unreadable attribute counts as not executable.
bool ExecutableInArchive(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0111) != 0;
}

} // namespace

// Backslashes become slashes first, so a name like "a\..\b" is caught as a ".." part.
std::string EntryPathInFolder(std::string_view entryName, bool& refused) {
    refused = false;
    std::string name(entryName);
    for (char& c : name)
        if (c == '\\') c = '/';
    // An empty name is not refused; it yields an empty path that Collect skips.
    if (name.empty() || name[0] == '/' || (name.size() >= 2 && name[1] == ':')) {
        refused = !name.empty();
        return {};
    }
    std::string path;
    size_t start = 0;
    // The "<=" lets the part after the last slash be handled too. For "a/./b/" the parts are "a",
    // ".", "b" and "", which gives "a" joined with "b".
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part == "..") {
            refused = true;
            return {};
        }
        if (!part.empty() && part != ".")
            path = path.empty() ? std::string(part) : JoinPath(path, std::string(part));
        start = end + 1;
    }
    return path;
}

// Entries whose path comes out empty, such as "./", are skipped and name the unpacking folder
// itself.
bool ZipUnpacker::Collect(zip_t* zip, std::vector<Entry>& entries) {
    zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(zip, index, 0);
        if (!name) return Fail(zip_get_error(zip));
        bool refused = false;
        std::string path = EntryPathInFolder(name, refused);
        if (refused) return Fail(ZIP_ER_INVAL, std::string("unsafe entry name ") + name);
        std::string_view view(name);
        bool folder = !view.empty() && (view.back() == '/' || view.back() == '\\');
        if (!path.empty()) entries.push_back({index, std::move(path), folder});
    }
    return true;
}

bool ZipUnpacker::WriteEntry(zip_t* zip, const Entry& entry, const std::string& target) {
    // For a file entry the part of the target before its last "/" is created first, so that
    // entries listed before their folders still land.
    if (entry.folder) return MakeFolders(target) || Fail(ZIP_ER_WRITE, target);
    if (!MakeFolders(target.substr(0, target.find_last_of('/')))) return Fail(ZIP_ER_WRITE, target);

    zip_file_t* file = zip_fopen_index(zip, entry.index, 0);
    if (!file) return Fail(zip_get_error(zip));
    // never through a link: the folder holds only what this component wrote
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                    ExecutableInArchive(zip, entry.index) ? 0755 : 0644);
    if (fd < 0) {
        zip_fclose(file);
        return Fail(ZIP_ER_OPEN, target);
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            ok = Fail(zip_file_get_error(file));
            break;
        }
        if (got == 0) break;
        if (!WriteAllBytes(fd, buffer, static_cast<size_t>(got))) {
            ok = Fail(ZIP_ER_WRITE, target);
            break;
        }
    }
    // A close error is reported only when nothing failed before, so the first message is kept.
    if (::close(fd) != 0 && ok) ok = Fail(ZIP_ER_WRITE, target);
    zip_fclose(file);
    return ok;
}

// Stops at the first entry that fails; entries written before it stay on disk.
bool ZipUnpacker::UnpackAll(const std::string& archive, const std::string& folder) {
    lastMessage_.clear();
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Fail(&error);
        zip_error_fini(&error);
        return false;
    }
    std::vector<Entry> entries;
    bool ok = Collect(zip, entries);
    for (size_t i = 0; ok && i < entries.size(); ++i)
        ok = WriteEntry(zip, entries[i], JoinPath(folder, entries[i].path));
    zip_discard(zip);
    return ok;
}

std::unique_ptr<Unpacker> CreateUnpacker() {
    return Factory() ? Factory()() : CreateZipUnpacker();
}

std::unique_ptr<Unpacker> CreateZipUnpacker() {
    // An empty version string is taken as an unusable library.
    const char* version = zip_libzip_version();
    if (!version || !*version) return nullptr;
    return std::make_unique<ZipUnpacker>();
}

void SetUnpackerFactory(UnpackerFactory factory) {
    Factory() = std::move(factory);
}

// For example, code 5 with text "x" gives "Zip error 5:\nx", while code 0 gives an empty string.
std::string FormatUnpackMessage(int code, std::string_view text) {
    if (code == 0) return {};
    return "Zip error " + std::to_string(code) + ":\n" + std::string(text);
}

} // namespace horalis::setup
