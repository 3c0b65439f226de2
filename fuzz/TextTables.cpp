// Text tables of the data folder: the first byte picks the file kind, the rest is the file.
// The bytes are read into the store, written, read and written again: nothing may crash or
// read out of bounds, and the second writing must equal the first (reading what the program
// wrote is lossless). The same file with its CR LF line ends turned into LF or CR alone must
// read as the same table.
#include "data/DataFiles.h"
#include "data/SchoolData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace horalis;

// Subjects, teachers and rooms 1..9, which the rows of the other files may name.
void SeedStore() {
    ResetSchoolData();
    SchoolData& d = Data();
    for (EntityId id = 1; id <= 9; ++id) {
        SubjectRecord subject{};
        subject.id = id;
        subject.number[0] = static_cast<char>('0' + id);
        subject.colour = kNoColour;
        d.subjects.Append(subject);
        TeacherRecord teacher{};
        teacher.id = id;
        teacher.number[0] = static_cast<char>('0' + id);
        teacher.colour = kNoColour;
        d.teachers.Append(teacher);
        RoomRecord room{};
        room.id = id;
        room.number[0] = static_cast<char>('0' + id);
        room.colour = kNoColour;
        d.rooms.Append(room);
    }
}

std::vector<std::string_view> SortedLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<DataFile>(data[0] % kDataFileCount);
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    SeedStore();
    ReadTextTableBytes(kind, file);
    const std::string first = FormatTextTable(kind);
    ReadTextTableBytes(kind, first);
    const std::string second = FormatTextTable(kind);
    // Hour blocks of a class without earlier rows go to the front of the table, so their order
    // may change between readings; their rows may not.
    auto same = [kind](const std::string& a, const std::string& b) {
        return kind == DataFile::UserHourBlocks ? SortedLines(a) == SortedLines(b) : a == b;
    };
    if (!same(first, second)) std::abort();
    for (const char* lineEnd : {"\n", "\r"}) {
        std::string other;
        other.reserve(file.size());
        for (size_t i = 0; i < file.size(); ++i) {
            if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
                other += lineEnd;
                ++i;
            } else {
                other += file[i];
            }
        }
        SeedStore();
        ReadTextTableBytes(kind, other);
        if (!same(FormatTextTable(kind), first)) std::abort();
    }
    return 0;
}
