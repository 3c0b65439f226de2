#pragma once
// The unpacking component of the installer: one per run, created on the first installation
// attempt and released when the window closes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace horalis::setup {

class Unpacker {
public:
    virtual ~Unpacker() = default;
    // Unpacks every entry of the archive, folders included, into folder. False when the archive
    // cannot be opened or read, or when any entry would land outside folder: such an archive is
    // refused before anything of it is written.
    virtual bool UnpackAll(const std::string& archive, const std::string& folder) = 0;
    // The message of the last failure, formatted by FormatUnpackMessage and never shown.
    virtual std::string LastMessage() const = 0;
};

// The component of the run: made by the factory tests put in place, else CreateZipUnpacker().
std::unique_ptr<Unpacker> CreateUnpacker();
// The component over the zip library, or nothing when that library is unusable.
std::unique_ptr<Unpacker> CreateZipUnpacker();

// Tests put another component in place; an empty factory brings back the zip unpacker.
using UnpackerFactory = std::function<std::unique_ptr<Unpacker>()>;
void SetUnpackerFactory(UnpackerFactory factory);

// The unpacker's message routine: a message with a code other than 0 reads
// "Zip error <code>:\n<text>"; a code of 0 gives nothing. Nothing is shown.
std::string FormatUnpackMessage(int code, std::string_view text);

// The path, relative to the unpacking folder, at which an entry of that name is written: "\"
// counts as "/", empty and "." parts are dropped. Empty when the entry is refused (an absolute
// path, a drive name, a ".." part) or names the folder itself.
std::string EntryPathInFolder(std::string_view entryName, bool& refused);

} // namespace horalis::setup
