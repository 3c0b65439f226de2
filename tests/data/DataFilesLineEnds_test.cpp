// The data files of the demo school read the same whatever their line ends: CR LF as written
// here, LF as a Linux editor or a spreadsheet's CSV export writes them, or CR alone.
#include "SchoolDataSupport.h"

#include "data/SchoolDataLoad.h"

#include <filesystem>

namespace horalis::sdtest {
namespace {

namespace fs = std::filesystem;

// Every table as the writer would write it, so two loads can be compared byte for byte.
std::vector<std::string> AllTables() {
    std::vector<std::string> tables;
    for (int kind = 0; kind < kDataFileCount; ++kind)
        tables.push_back(FormatTextTable(static_cast<DataFile>(kind)));
    return tables;
}

std::string WithLineEnds(const std::string& crlf, std::string_view lineEnd) {
    std::string bytes;
    for (size_t at = 0; at < crlf.size();) {
        const size_t end = crlf.find("\r\n", at);
        if (end == std::string::npos) {
            bytes += crlf.substr(at);
            break;
        }
        bytes += crlf.substr(at, end - at);
        bytes += lineEnd;
        at = end + 2;
    }
    return bytes;
}

class DataFilesLineEnds : public SchoolDataTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        fs::copy(testing::DemoSchoolPath("Data"), DataFolder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

TEST_F(DataFilesLineEnds, LfAndCrLoadEqualToCrLf) {
    LoadSchoolData();
    const std::vector<std::string> expected = AllTables();
    ASSERT_GT(Data().classes.Count(), 0);
    ASSERT_GT(Data().teachers.Count(), 0);
    for (const std::string_view lineEnd : {"\n", "\r", "\n\n", "\r\r\n"}) {
        for (int kind = 0; kind < kDataFileCount; ++kind) {
            const std::string path = DataFilePath(static_cast<DataFile>(kind));
            const auto crlf = ReadWholeFile(
                (fs::path(testing::DemoSchoolPath("Data")) / DataFileName(static_cast<DataFile>(kind)))
                    .string());
            if (!crlf) continue;
            ASSERT_TRUE(WriteFileAtomically(path, WithLineEnds(*crlf, lineEnd)));
        }
        LoadSchoolData();
        const std::vector<std::string> got = AllTables();
        for (int kind = 0; kind < kDataFileCount; ++kind) {
            EXPECT_EQ(got[static_cast<size_t>(kind)], expected[static_cast<size_t>(kind)])
                << DataFileName(static_cast<DataFile>(kind)) << " with line end "
                << ::testing::PrintToString(std::string(lineEnd));
        }
    }
}

// What is written keeps CR LF, and a text holding a line end is written with a blank instead,
// so it can never split its row when read back.
TEST_F(DataFilesLineEnds, WritersKeepCrLfAndNoTextHoldsALineEnd) {
    LoadSchoolData();
    SubjectRecord row = Data().subjects[0];
    std::memcpy(row.name, "ab\ncd", 6);
    Data().subjects.Replace(0, row);
    const std::string bytes = FormatTextTable(DataFile::Subjects);
    for (size_t at = 0; (at = bytes.find('\n', at)) != std::string::npos; ++at)
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "LF without CR at " << at;
    EXPECT_NE(bytes.find("ab cd"), std::string::npos);
    const int count = Data().subjects.Count();
    ReadTextTableBytes(DataFile::Subjects, bytes);
    EXPECT_EQ(Data().subjects.Count(), count);
}

} // namespace
} // namespace horalis::sdtest
